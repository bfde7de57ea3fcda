#pragma once
// Switches the level's full screens: every request hides them all, hands the
// chosen one its model and shows it. The rate-us popup is never hidden by a
// switch. Screens a level does not have are skipped.
#include "UI/ItemUnlocked/UnlockType.h"
#include "Utilities/UI/ModelView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class ItemData;
class LuckySpinData;
class PlayerDailyRewardData;
class SkillData;
class UnlockingItem;
class StartGameControl;

// The item-won popup's extra input beside its model.
class ItemUnlockedView : public ModelView<const ItemData> {
 public:
  UNLOCK_TYPE unlockType = UNLOCK_TYPE::TOP_PRIZE;
};

class GamePlayUIControl : public eng::Component {
 public:
  eng::Ref<StartGameControl> startGameCtrl;
  eng::Ref<eng::Component> inGameCtrl;
  eng::Ref<eng::Component> upgradeItemsCtrl;
  eng::Ref<eng::Component> playerItemsCtrl;
  eng::Ref<ModelView<UnlockingItem>> victoryCtrl;
  eng::Ref<ModelView<const ItemData>> topPrizeControl;
  eng::Ref<ItemUnlockedView> itemUnlockedControl;
  eng::Ref<ModelView<UnlockingItem>> giftControl;
  eng::Ref<ModelView<const ItemData>> unlockWeaponControl;
  eng::Ref<ModelView<const SkillData>> unlockSkillControl;
  eng::Ref<ModelView<PlayerDailyRewardData>> dailyRewardControl;
  eng::Ref<ModelView<LuckySpinData>> luckySpinControl;
  eng::Ref<eng::Component> ratePopup;

  void HideAll();
  void StartGame();
  void InGame();
  void UpgradeItems();
  void PlayerItems();
  void Victory(UnlockingItem* model);
  void Gift(UnlockingItem* model);
  void TopPrize();
  void DailyReward(PlayerDailyRewardData* model);
  void LuckySpin(LuckySpinData* model);
  void UnlockWeapon(const ItemData* model);
  void ItemUnlocked(const ItemData* model, UNLOCK_TYPE unlockType);
  void UnlockSkill(const SkillData* model);

 private:
  // Every switch: a level without the chosen screen keeps what it shows;
  // otherwise every screen hides, `prepare` hands the chosen one its model,
  // and it shows.
  template <class View, class Prepare>
  void SwitchTo(const eng::Ref<View>& view, Prepare prepare);
  template <class View>
  void SwitchTo(const eng::Ref<View>& view);
  template <class View, class Model>
  void SwitchToModel(const eng::Ref<View>& view, Model* model);
};
