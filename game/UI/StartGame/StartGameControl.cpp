/*
 * Runs the start screen: it shows the player's level, ties the buttons to their actions and turns
 * a press on the screen into the start of play. Start hooks up the three buttons that work at any
 * level, while OnEnable decides anew whether the weapon upgrade button responds. The handlers pass
 * control on to UiManager, raise an event from EventsConfig for others to act on, or do both.
 */
#include "UI/StartGame/StartGameControl.h"

#include <string>

#include "Config/EventsConfig.h"
#include "Config/GameConfig.h"
#include "Level/UiManager.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void StartGameControl::Start() {
  screens::OnClick(changeCharacterItemsButton, *this, &StartGameControl::ChangeCharacterItemsButton_onClick);
  screens::OnClick(dailyRewardButton, *this, &StartGameControl::DailyRewardButton_OnClick);
  screens::OnClick(luckySpinButton, *this, &StartGameControl::LuckySpinButton_OnClick);
}

// The stored level counts from 0 and the label from 1. With an unlock level of 4, a player at
// level 3 sees "Level 4" and the lock; at level 4 the label reads "Level 5", the lock goes and the
// button answers.
void StartGameControl::OnEnable() {
  const int level = GameConfig::playerData().level;
  const int unlockLevel = GameConfig::gameData().unlockWeaponUpgratingLevel;
  if (levelInfoText) levelInfoText->text = "Level " + std::to_string(level + 1);
  if (weaponUpgradeButton) {
    // Only the listener added here at run time goes; the scene's own stay.
    weaponUpgradeButton->onClick.Remove(upgradeListener_);
    // Cleared so that a button that stays locked keeps no id of a listener already removed.
    upgradeListener_ = {};
    if (level >= unlockLevel)
      upgradeListener_ = weaponUpgradeButton->onClick.Add([this] { WeaponUpgradeButton_onClick(); });
  }
  if (lockUpgradeUI) lockUpgradeUI->SetActive(level < unlockLevel);
}

void StartGameControl::OnPointerDown(eng::PointerEvent&) {
  if (UiManager::instance) UiManager::instance->play();
}

void StartGameControl::WeaponUpgradeButton_onClick() {
  SoundManager::instance().Play("Mouse Click", false);
  EventsConfig::UI::upgradeItemsEvent().Invoke();
  if (UiManager::instance) UiManager::instance->ShowUpgradeItem();
}

void StartGameControl::ChangeCharacterItemsButton_onClick() {
  SoundManager::instance().Play("Mouse Click", false);
  EventsConfig::UI::changeCharacterItemsEvent().Invoke();
}

void StartGameControl::DailyRewardButton_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  if (UiManager::instance) UiManager::instance->ShowDailyReward(&GameConfig::playerDailyRewardData());
}

void StartGameControl::LuckySpinButton_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  if (UiManager::instance) UiManager::instance->ShowLuckySpin(&GameConfig::luckySpinData());
}
