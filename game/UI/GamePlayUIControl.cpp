#include "UI/GamePlayUIControl.h"

#include "UI/StartGame/StartGameControl.h"
#include "engine/scene/GameObject.h"

namespace {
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
  HideAll();
  Show(startGameCtrl);
}

void GamePlayUIControl::InGame() {
  HideAll();
  if (startGameCtrl && startGameCtrl->playButton) startGameCtrl->playButton->SetActive(false);
  Show(inGameCtrl);
}

void GamePlayUIControl::UpgradeItems() {
  HideAll();
  Show(upgradeItemsCtrl);
}

void GamePlayUIControl::PlayerItems() {
  HideAll();
  Show(playerItemsCtrl);
}

void GamePlayUIControl::Victory(UnlockingItem* model) {
  HideAll();
  if (victoryCtrl) victoryCtrl->SetModel(model);
  Show(victoryCtrl);
}

void GamePlayUIControl::Gift(UnlockingItem* model) {
  HideAll();
  if (giftControl) giftControl->SetModel(model);
  Show(giftControl);
}

void GamePlayUIControl::TopPrize() {
  HideAll();
  Show(topPrizeControl);
}

void GamePlayUIControl::DailyReward(PlayerDailyRewardData* model) {
  HideAll();
  if (dailyRewardControl) dailyRewardControl->SetModel(model);
  Show(dailyRewardControl);
}

void GamePlayUIControl::LuckySpin(LuckySpinData* model) {
  HideAll();
  if (luckySpinControl) luckySpinControl->SetModel(model);
  Show(luckySpinControl);
}

void GamePlayUIControl::UnlockWeapon(const ItemData* model) {
  HideAll();
  if (unlockWeaponControl) unlockWeaponControl->SetModel(model);
  Show(unlockWeaponControl);
}

void GamePlayUIControl::ItemUnlocked(const ItemData* model, UNLOCK_TYPE unlockType) {
  HideAll();
  if (itemUnlockedControl) {
    itemUnlockedControl->unlockType = unlockType;
    itemUnlockedControl->SetModel(model);
  }
  Show(itemUnlockedControl);
}

void GamePlayUIControl::UnlockSkill(const SkillData* model) {
  HideAll();
  if (unlockSkillControl) unlockSkillControl->SetModel(model);
  Show(unlockSkillControl);
}
