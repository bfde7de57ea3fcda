/*
 * Shows one full screen of the level at a time. Each public request goes through SwitchTo, which
 * gives up when the level has no such screen, hides the others, lets a callback prepare the chosen
 * one and then activates it. SwitchToModel is the same path with SetModel as the callback. The
 * screens share no state here except the play button, which InGame switches off on the start
 * screen.
 */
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

template <class View, class Prepare>
void GamePlayUIControl::SwitchTo(const eng::Ref<View>& view, Prepare prepare) {
  // Asked before anything is hidden, so a request for an absent screen leaves the current one
  // untouched.
  if (!Present(view)) return;
  HideAll();
  // HideAll ran since the first test and touches every screen, so the handle is asked again before
  // it is dereferenced.
  if (!view) return;
  // Runs while the view is still inactive, so its model is in place before it is switched on.
  prepare(*view);
  view->gameObject().SetActive(true);
}

template <class View>
void GamePlayUIControl::SwitchTo(const eng::Ref<View>& view) {
  SwitchTo(view, [](View&) {});
}

template <class View, class Model>
void GamePlayUIControl::SwitchToModel(const eng::Ref<View>& view, Model* model) {
  SwitchTo(view, [model](View& chosen) { chosen.SetModel(model); });
}

void GamePlayUIControl::StartGame() { SwitchTo(startGameCtrl); }

void GamePlayUIControl::InGame() {
  SwitchTo(inGameCtrl, [this](eng::Component&) {
    // Switched off on its own besides its screen, so it stays off when the start screen is shown
    // again, until something turns it on.
    if (startGameCtrl && startGameCtrl->playButton) startGameCtrl->playButton->SetActive(false);
  });
}

void GamePlayUIControl::UpgradeItems() { SwitchTo(upgradeItemsCtrl); }

void GamePlayUIControl::PlayerItems() { SwitchTo(playerItemsCtrl); }

void GamePlayUIControl::Victory(UnlockingItem* model) { SwitchToModel(victoryCtrl, model); }

void GamePlayUIControl::Gift(UnlockingItem* model) { SwitchToModel(giftControl, model); }

void GamePlayUIControl::TopPrize() { SwitchTo(topPrizeControl); }

void GamePlayUIControl::DailyReward(PlayerDailyRewardData* model) { SwitchToModel(dailyRewardControl, model); }

void GamePlayUIControl::LuckySpin(LuckySpinData* model) { SwitchToModel(luckySpinControl, model); }

void GamePlayUIControl::UnlockWeapon(const ItemData* model) { SwitchToModel(unlockWeaponControl, model); }

void GamePlayUIControl::ItemUnlocked(const ItemData* model, UNLOCK_TYPE unlockType) {
  SwitchTo(itemUnlockedControl, [model, unlockType](ItemUnlockedView& view) {
    // Set before SetModel, so the view already has the right type when the model arrives.
    view.unlockType = unlockType;
    view.SetModel(model);
  });
}

void GamePlayUIControl::UnlockSkill(const SkillData* model) { SwitchToModel(unlockSkillControl, model); }
