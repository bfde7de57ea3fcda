/*
 * Wires the start screen's buttons to their handlers and decides whether the weapon upgrades are
 * open. Start adds the fixed listeners, while OnEnable refreshes what depends on saved progress:
 * the level caption, the lock picture, the upgrade button's listener and the card for finished
 * levels. The button handlers play the click sound first, then raise an event, call UiManager or
 * answer through the note.
 */
#include "UI/StartGame/StartGameControl.h"

#include <string>

#include "Config/EventsConfig.h"
#include "Config/GameConfig.h"
#include "Level/UiManager.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "Models/ItemType.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItem.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "UI/StartGame/LevelsDoneCard.h"
#include "UI/TapNote.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void StartGameControl::Start() {
  screens::OnClick(changeCharacterItemsButton, *this, &StartGameControl::ChangeCharacterItemsButton_onClick);
  screens::OnClick(dailyRewardButton, *this, &StartGameControl::DailyRewardButton_OnClick);
  screens::OnClick(luckySpinButton, *this, &StartGameControl::LuckySpinButton_OnClick);
}

bool StartGameControl::upgradesOpen() {
  const PlayerData& profile = GameConfig::playerData();
  // Levels are counted from 0 here and shown from 1: with a threshold of 9, a saved level of 9
  // opens the upgrades, and both captions then read 10.
  if (profile.level >= GameConfig::gameData().unlockWeaponUpgratingLevel) return true;
  // After the last level the saved level starts again from the first; a
  // weapon already upgraded keeps its screen open.
  for (const PlayerItem& entry : profile.items)
    if (entry.data && entry.data->type == ItemType::UPGRADE && entry.level > 0) return true;
  return false;
}

void StartGameControl::OnEnable() {
  const int level = GameConfig::playerData().level;
  const bool open = upgradesOpen();
  if (levelInfoText) levelInfoText->text = "Level " + std::to_string(level + 1);
  // The handler is chosen anew on each enable, so one of the two is attached at a time. Without
  // the removal every showing would add another listener, and one tap would run several.
  if (weaponUpgradeButton) {
    // Only the listener added here at run time goes; the scene's own stay.
    weaponUpgradeButton->onClick.Remove(upgradeListener_);
    upgradeListener_ = {};
    if (open) {
      upgradeListener_ = weaponUpgradeButton->onClick.Add([this] { WeaponUpgradeButton_onClick(); });
    } else {
      // Locked: a tap says when it opens.
      upgradeListener_ = weaponUpgradeButton->onClick.Add([this] { LockedUpgradeButton_onClick(); });
    }
  }
  if (lockUpgradeUI) lockUpgradeUI->SetActive(!open);
  // The mark stays set here. The card's own button deletes it, so a card left unanswered is shown
  // again on the next enable.
  if (levelsDone && LevelsDoneCard::Pending()) levelsDone->Show();
}

void StartGameControl::LockedUpgradeButton_onClick() {
  SoundManager::instance().Play("Mouse Click", false);
  // Without a note or a button, the tap only makes its sound.
  if (note && weaponUpgradeButton)
    note->Say("Opens at level " + std::to_string(GameConfig::gameData().unlockWeaponUpgratingLevel + 1),
              weaponUpgradeButton->GetComponent<eng::RectTransform>());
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
