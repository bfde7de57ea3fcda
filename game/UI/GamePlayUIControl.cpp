#include "UI/GamePlayUIControl.h"

#include "UI/StartGame/StartGameControl.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace {
// A level without this screen keeps what it shows: switching to nothing would
// leave the player without any way on.
template <class View>
bool Present(const eng::Ref<View>& view) {
  if (view) return true;
  eng::Log::Info("This level has no such screen; staying on the current one");
  return false;
}

template <class View>
void Hide(const eng::Ref<View>& view) {
  if (view) view->gameObject().SetActive(false);
}
}  // namespace

void GamePlayUIControl::HideAll() {
  Hide(startGameCtrl);
  Hide(inGameCtrl);
  Hide(upgradeItemsCtrl);
  Hide(playerItemsCtrl);
  Hide(victoryCtrl);
  Hide(topPrizeControl);
  Hide(itemUnlockedControl);
  Hide(giftControl);
  Hide(unlockWeaponControl);
  Hide(unlockSkillControl);
  Hide(dailyRewardControl);
  Hide(luckySpinControl);
}

void GamePlayUIControl::StartGame() {
  if (!Present(startGameCtrl)) return;
  HideAll();
  Show(startGameCtrl);
}

void GamePlayUIControl::InGame() {
  if (!Present(inGameCtrl)) return;
  HideAll();
  if (startGameCtrl && startGameCtrl->playButton) startGameCtrl->playButton->SetActive(false);
  Show(inGameCtrl);
}

void GamePlayUIControl::UpgradeItems() {
  if (!Present(upgradeItemsCtrl)) return;
  HideAll();
  Show(upgradeItemsCtrl);
}

void GamePlayUIControl::PlayerItems() {
  if (!Present(playerItemsCtrl)) return;
  HideAll();
  Show(playerItemsCtrl);
}

void GamePlayUIControl::Victory(UnlockingItem* model) {
  if (!Present(victoryCtrl)) return;
  HideAll();
  if (victoryCtrl) victoryCtrl->SetModel(model);
  Show(victoryCtrl);
}

void GamePlayUIControl::Gift(UnlockingItem* model) {
  if (!Present(giftControl)) return;
  HideAll();
  if (giftControl) giftControl->SetModel(model);
  Show(giftControl);
}

void GamePlayUIControl::TopPrize() {
  if (!Present(topPrizeControl)) return;
  HideAll();
  Show(topPrizeControl);
}

void GamePlayUIControl::DailyReward(PlayerDailyRewardData* model) {
  if (!Present(dailyRewardControl)) return;
  HideAll();
  if (dailyRewardControl) dailyRewardControl->SetModel(model);
  Show(dailyRewardControl);
}

void GamePlayUIControl::LuckySpin(LuckySpinData* model) {
  if (!Present(luckySpinControl)) return;
  HideAll();
  if (luckySpinControl) luckySpinControl->SetModel(model);
  Show(luckySpinControl);
}

void GamePlayUIControl::UnlockWeapon(const ItemData* model) {
  if (!Present(unlockWeaponControl)) return;
  HideAll();
  if (unlockWeaponControl) unlockWeaponControl->SetModel(model);
  Show(unlockWeaponControl);
}

void GamePlayUIControl::ItemUnlocked(const ItemData* model, UNLOCK_TYPE unlockType) {
  if (!Present(itemUnlockedControl)) return;
  HideAll();
  if (itemUnlockedControl) {
    itemUnlockedControl->unlockType = unlockType;
    itemUnlockedControl->SetModel(model);
  }
  Show(itemUnlockedControl);
}

void GamePlayUIControl::UnlockSkill(const SkillData* model) {
  if (!Present(unlockSkillControl)) return;
  HideAll();
  if (unlockSkillControl) unlockSkillControl->SetModel(model);
  Show(unlockSkillControl);
}
