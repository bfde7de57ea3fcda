/*
 * Sets up the weapon upgrade screen and keeps its money label current. Start shows the balance,
 * fills the card list from the profile and then listens for money changes until OnDestroy.
 * InitItemsList picks the upgradable weapons, finds the one in use and passes both to
 * UpgradeItemsListControl, which makes and selects the cards.
 */
#include "UI/UpgradeItems/UpgradeItemsControl.h"

#include "Config/GameConfig.h"
#include "Level/UiManager.h"
#include "Models/CharacterData.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItem.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "Utilities/MoneyExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void UpgradeItemsControl::Start() {
  PlayerData& profile = GameConfig::playerData();
  // Called by hand once, since the event reports changes only and the label would stay unset until
  // the first one.
  PlayerData_moneyChangedEvent(profile.money);
  eng::Ref<UpgradeItemsControl> self(*this);
  screens::OnClick(backButton, *this, &UpgradeItemsControl::BackButton_OnClick);
  InitItemsList();
  moneyListener_ = profile.moneyChangedEvent.Add([self](PlayerData&, int amount) {
    if (self) self->PlayerData_moneyChangedEvent(amount);
  });
}

void UpgradeItemsControl::OnDestroy() { GameConfig::playerData().moneyChangedEvent.Remove(moneyListener_); }

void UpgradeItemsControl::PlayerData_moneyChangedEvent(int amount) {
  if (money) money->text = MoneyExtension::FormatMoney(amount);
}

void UpgradeItemsControl::InitItemsList() {
  UpgradeItemsListControl* list = gameObject().GetComponentInChildren<UpgradeItemsListControl>(true);
  upgradeItemsList = list ? eng::Ref<UpgradeItemsListControl>(*list) : nullptr;
  PlayerData& profile = GameConfig::playerData();
  weapons_.clear();
  // Entries whose catalog record is gone are left out.
  for (PlayerItem& entry : profile.items)
    if (entry.data && entry.data->type == ItemType::UPGRADE) weapons_.push_back(&entry);
  const PlayerItem* held = nullptr;
  for (const PlayerItem* entry : weapons_)
    if (profile.character && profile.character->UsingItem(entry->id)) {
      held = entry;
      break;
    }
  if (!list) return;
  // The model goes first: selection searches the cards made from it. The list gets the address of
  // weapons_, which is a member for that reason.
  list->SetModel(&weapons_);
  list->SetSelectedItemModel(held);
}

void UpgradeItemsControl::BackButton_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  if (UiManager::instance) UiManager::instance->ShowStartUI();
}
