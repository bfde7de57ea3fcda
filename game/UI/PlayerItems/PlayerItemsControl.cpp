/*
 * Connects the shop screen to the player's profile and the game's item groups. OnEnable hands the
 * filtered groups to the tab strip and picks the first tab, while Start shows the money and
 * follows its changes until OnDestroy. The back button hides the screen before it restores the
 * character and asks for the start screen.
 */
#include "UI/PlayerItems/PlayerItemsControl.h"

#include "Config/GameConfig.h"
#include "Level/PlayerController.h"
#include "Level/PlayerDecorator.h"
#include "Level/UiManager.h"
#include "Models/GameData.h"
#include "Models/ItemsGroup.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/PlayerItems/ItemsGroupControl.h"
#include "UI/ScreenSupport.h"
#include "Utilities/MoneyExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void PlayerItemsControl::Start() {
  PlayerData& profile = GameConfig::playerData();
  // The event reports only later changes, so the present amount is written by hand.
  PlayerData_moneyChangedEvent(profile.money);
  eng::Ref<PlayerItemsControl> self(*this);
  screens::OnClick(backButton, *this, &PlayerItemsControl::BackButton_onClick);
  moneyListener_ = profile.moneyChangedEvent.Add([self](PlayerData&, int money) {
    if (self) self->PlayerData_moneyChangedEvent(money);
  });
}

// The profile does not belong to this screen, so the listener is taken off it here.
void PlayerItemsControl::OnDestroy() { GameConfig::playerData().moneyChangedEvent.Remove(moneyListener_); }

void PlayerItemsControl::PlayerData_moneyChangedEvent(int money) {
  if (moneyText) moneyText->text = MoneyExtension::FormatMoney(money);
}

void PlayerItemsControl::OnEnable() {
  ItemsGroupsListControl* list = gameObject().GetComponentInChildren<ItemsGroupsListControl>(true);
  groupsListCtrl = list ? eng::Ref<ItemsGroupsListControl>(*list) : nullptr;
  if (!list) return;
  // Weapons are not sold here: they are won and then upgraded.
  shopGroups_.clear();
  for (const ItemsGroup& group : GameConfig::gameData().itemsGroups)
    if (group.type != ItemsGroupType::WEAPON) shopGroups_.push_back(&group);
  // The model points at shopGroups_, whose entries point into the game data's itemsGroups; neither
  // vector may be reallocated while the tabs use them.
  list->SetModel(&shopGroups_);
  // Must follow SetModel, which fills groups. With no tabs, null clears the selection.
  list->SetSelectedGroup(list->groups.empty() ? nullptr : list->groups.front().Get());
}

void PlayerItemsControl::Close() { gameObject().SetActive(false); }

void PlayerItemsControl::BackButton_onClick() {
  SoundManager::instance().Play("Mouse Click", false);
  Close();
  if (PlayerController::instance && PlayerController::instance->playerDecorator)
    PlayerController::instance->playerDecorator->ApplyCharacterData();
  if (UiManager::instance) UiManager::instance->ShowStartUI();
}
