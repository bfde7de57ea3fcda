#pragma once
// The level's user-interface spine: opens the weapon or skill popup or the
// start screen when the level begins, starts play, runs the win (unlock
// progress, gift or victory screen), the chest screen and the two losses with
// their pacing of full-screen ads, and forwards other screens' requests.
#include <string>

#include "UI/ItemUnlocked/UnlockType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {
class Text;
}
class CoinManager;
class GamePlayUIControl;
class ItemData;
class LuckySpinData;
class PlayerDailyRewardData;
class SkillData;

class UiManager : public eng::Component {
 public:
  static inline eng::Ref<UiManager> instance;

  eng::Ref<eng::GameObject> winPanel;
  eng::Ref<eng::GameObject> startPanel;
  eng::Ref<eng::GameObject> loosePanel;
  eng::Ref<eng::Text> currentLevelText;
  eng::Ref<eng::Text> totalCoinText;
  eng::Ref<CoinManager> coinM;
  eng::Ref<eng::Transform> target;

  void Awake() override;
  void Start() override;

  void play();
  void win();
  void Victory();
  void TopPrize();
  void loose();
  void enableReportScene();
  void ShowUnlockWeapon(const ItemData* itemData);
  void ShowUnlockSkillClear(const SkillData* skillData);
  void ShowStartUI();
  void ShowUpgradeItem();
  void ShowPlayerItem();
  void ShowDailyReward(PlayerDailyRewardData* model);
  void ShowLuckySpin(LuckySpinData* model);
  void ShowItemUnlocked(const ItemData* itemData, UNLOCK_TYPE unlockType);
  void ShowRatePopup();

  // Older operations, kept for the scene's controls.
  void nextLevel();
  void nextWithReward();
  void gooShoping();

 private:
  void addCoin(int value);
  void CompleteMethod(bool completed, const std::string& advertiser);
  // Counts a loss toward the next full-screen ad and shows one every second loss.
  void PaceLossAd();

  int currentLevelIndex = 0;
  int totalCoin = 0;
  GamePlayUIControl* gamePlayUIControl = nullptr;
};
