#pragma once
// The lucky spin screen: an eight-sector wheel, a free spin every 8 hours
// with a countdown to the next, and up to 5 spins a day for a watched video.
// The result is drawn when the spin starts; the wheel then turns 4 to 6 whole
// turns plus the result sector's angle in exactly 4 seconds on a smootherstep
// curve and pays: money with coins flying to the counter, an item with the
// item-won popup half a second later. While it turns (or a video is being
// watched for a spin, or a won item's popup is on its way) every button is
// deaf.
//
// The wheel's angle runs negative: a spin goes from `startAngle` to
// `finalAngle` = -(sector x 45 + turns x 360) and the wheel is shown at minus
// that, so it turns towards positive z angles and sector k, placed k x 45
// degrees the other way round from the pointer, stops under it. The next spin
// starts from the last angle modulo 360, so the wheel never jumps.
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
class ItemData;
class LuckySpinData;
class RewardControl;

class LuckySpinControl : public ModelView<LuckySpinData> {
 public:
  static constexpr const char* kMoneyEffectTemplate = "UI/Money Effect Prefab";
  static constexpr float kSpinSeconds = 4.0f;
  static constexpr float kCountUpSeconds = 1.0f;
  static constexpr float kItemPopupDelay = 0.5f;

  struct Countdown {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
  };

  eng::Ref<eng::Button> back;
  eng::Ref<eng::Button> freeSpin;
  eng::Ref<eng::Button> viewVideoToSpin;
  eng::Ref<eng::GameObject> circle;  // the wheel, turned about z
  eng::Ref<eng::Text> money;
  eng::Ref<eng::Text> timeRemainingFreeSpin;
  eng::Ref<eng::Text> viewVideoRemainingSpin;
  eng::Ref<eng::GameObject> timeRemainingFreeSpinGO;  // its children show while the free spin waits
  std::vector<eng::Ref<RewardControl>> rewards;       // the sectors, in wheel order
  int itemRateAppearance = 100;
  eng::Ref<eng::Transform> startPosition;  // where a money result's coins start
  eng::Ref<eng::Transform> destination;    // and where they land

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Show();
  void Close();
  // Button states from the hub's record.
  void InitButton();
  // Draws the result and the turns, then spins.
  void TurnSpin();
  // Spins to sector `k` with `turns` whole turns.
  void SpinTo(int k, int turns);
  void AdsTurnSpin();
  // Time left to the next free spin.
  Countdown GetTimeForNextFreeSpin();
  void FreeSpin_OnClick();
  void ViewVideoToSpin_OnClick();
  void Back_OnClick();

  bool spinning() const { return startedSpin; }
  float wheelAngle() const { return startAngle; }
  const std::vector<int>& moneySectors() const { return rewardsMoney; }
  const std::vector<int>& itemSectors() const { return rewardsItem; }
  int sectorAngle() const;

 protected:
  void ApplyModel(LuckySpinData* model) override;

 private:
  void RunSpin(float deltaTime);
  void FinishSpin();
  void MoveWheel();
  void ShowVideoSpinsLeft();
  void ShowCountdownChildren(bool shown);
  bool Busy() const { return startedSpin || videoPending_ || popupPending_; }
  eng::Routine ShowItemUnlockedCo(float timeDelay, const ItemData* itemData);

  float startAngle = 0;
  float finalAngle = 0;
  float currentLerpRotationTime = 0;
  bool startedSpin = false;
  std::vector<int> rewardsMoney;
  std::vector<int> rewardsItem;

  bool wired_ = false;
  bool videoPending_ = false;
  // An item was won and its popup is on its way: leaving now would lose the
  // popup, and with it the new wheel its claim makes.
  bool popupPending_ = false;
  MoneyCounter moneyCounter_;
};
