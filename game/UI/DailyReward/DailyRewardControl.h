#pragma once
// The daily reward screen: the five-day calendar as five boxes and a claim
// button for the day that is due. A money day pays at once (coins fly to the
// counter, which counts up); an item day adds the item and opens the item-won
// popup half a second later, whose claim comes back here. Claiming the fifth
// day starts a new calendar, first due on the next date.
//
// The boxes point into the hub's record; when the record is replaced (a new
// calendar) they are let go of and keep showing the old calendar until the
// screen is given a model again.
#include <string>
#include <vector>

#include "Utilities/MoneyCounter.h"
#include "Utilities/UI/ModelView.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng
class DailyRewardBox;
class ItemData;
class PlayerDailyRewardData;

class DailyRewardControl : public ModelView<PlayerDailyRewardData> {
 public:
  static constexpr const char* kBoxTemplate = "UI/DailyReward/DailyReward Prefab";
  static constexpr const char* kBox5Template = "UI/DailyReward/DailyReward5 Prefab";
  static constexpr const char* kMoneyEffectTemplate = "UI/Money Effect Prefab";
  static constexpr float kCountUpSeconds = 1.0f;
  static constexpr float kItemPopupDelay = 0.5f;

  eng::Ref<eng::Text> moneyText;
  eng::Ref<eng::Transform> dailyRewardTrans;      // days 1 to 4
  eng::Ref<eng::Transform> dailyRewardDay5Trans;  // day 5
  eng::Ref<eng::Button> claimButton;
  eng::Ref<eng::Button> back;
  eng::Ref<eng::Transform> destination;  // where a money day's coins land

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  void Show();
  void Close();
  void ClaimButton_OnClick();
  void Back_OnClick();
  bool CanClaimReward() const;
  int GetDayReceivedReward() const;
  // The boxes shown, in day order.
  const std::vector<eng::Ref<DailyRewardBox>>& boxes() const { return dailyRewardBoxes; }

 protected:
  void ApplyModel(PlayerDailyRewardData* model) override;

 private:
  void ClearTransform(eng::Transform* trans);
  // Days 1 to 4 go in the row, day 5 in its own bigger box.
  void CreateDailyReward(PlayerDailyRewardData& model, std::size_t index);
  void CreateDailyReward5(PlayerDailyRewardData& model);
  void CloneDayBox(PlayerDailyRewardData& model, std::size_t index, eng::Transform& parent, const char* path);
  void RefreshClaimButton();
  eng::Routine ShowItemUnlockedCo(float timeDelay, const ItemData* itemData);
  void ShowItemUnlocked(const ItemData& item);

  // The item-won popup that an item day's claim has yet to show: a back
  // press before it comes shows it at once instead of dropping it.
  const ItemData* pendingItem_ = nullptr;
  eng::RoutineId pendingPopup_{};

  std::vector<eng::Ref<DailyRewardBox>> dailyRewardBoxes;
  MoneyCounter moneyCounter_;
  bool wired_ = false;
};
