/*
 * Keeps one shop card in step with the player's inventory and money. Start subscribes to three
 * profile events, whose handlers call UpdateUIState or smaller parts of it; these read ownership,
 * wear and price afresh instead of storing them. Buying, using and removing go through the
 * inventory, while a preview only dresses the impostor. OnDestroy has to undo the subscriptions,
 * as the lists belong to the profile's side and not to the card.
 */
#include "UI/PlayerItems/ItemControl.h"

#include <string>

#include "Config/GameConfig.h"
#include "Level/PlayerController.h"
#include "Level/PlayerDecorator.h"
#include "Models/CharacterData.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItem.h"
#include "Models/PlayerItemsManager.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "Utilities/MoneyExtension.h"
#include "Utilities/StatisticInitiation.h"
#include "Utilities/UI/ButtonExt.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
PlayerItemsManager* Items() { return GameConfig::playerData().itemsManager(); }

void Show(const eng::Ref<eng::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}
// Switches the whole group a button stands in; a button without a parent is left alone.
void ShowParent(const eng::Ref<eng::Button>& button, bool shown) {
  if (!button) return;
  if (eng::Transform* parent = button->transform().parent()) parent->gameObject().SetActive(shown);
}
}  // namespace

// A default item counts as owned without an inventory entry, even when there is no inventory.
bool ItemControl::isPlayerItem() const {
  const ItemData* item = model();
  if (!item) return false;
  const PlayerItemsManager* items = Items();
  return item->defaultItem || (items && items->OwnedItem(item->id));
}

bool ItemControl::isUsing() const {
  const auto& character = GameConfig::playerData().character;
  // isPlayerItem() comes first because it is false for a null model, which keeps model()->id from
  // being reached without one.
  return isPlayerItem() && character && character->UsingItem(model()->id);
}

bool ItemControl::canBuy() const {
  const ItemData* item = model();
  // Exactly enough is enough: 100 coins buy an item costing 100. Ownership isn't looked at here,
  // so BuyButton_onClick asks about it separately.
  return item && !item->defaultItem && GameConfig::playerData().money >= item->cost;
}

PlayerController* ItemControl::player() const { return PlayerController::instance.Get(); }

void ItemControl::SetSelected(bool value) {
  _selected = value;
  if (auto* frame = GetComponent<eng::Image>()) frame->sprite = eng::Sprites::Load(value ? "UI/frame2" : "UI/frame1");
}

void ItemControl::Start() {
  UpdateUIState();
  eng::Ref<ItemControl> self(*this);
  if (PlayerItemsManager* items = Items()) {
    changedListener_ = items->itemChangedEvent.Add([self](PlayerData&, PlayerItem&, ItemChangingType) {
      if (self && self->model()) self->UpdateUIState();
    });
    upgradeListener_ = items->itemUpgradeEvent.Add([self](PlayerData&, PlayerItem& entry) {
      if (!self) return;
      self->UpdateViewADVideoState();
      // The event reaches every subscribed card, so each compares the entry with its own item;
      // otherwise the last card called would dress the impostor in something else.
      if (self->model() && entry.data == self->model()) self->PreviewCharacter();
    });
  }
  // The price dims and brightens with the money held.
  moneyListener_ = GameConfig::playerData().moneyChangedEvent.Add([self](PlayerData&, int) {
    if (self) self->ShowPrice();
  });
  screens::OnClick(buyButton, *this, &ItemControl::BuyButton_onClick);
  screens::OnClick(viewVideoButton, *this, &ItemControl::ViewVideoButton_onClick);
  screens::OnClick(useButton, *this, &ItemControl::UseButton_onClick);
  screens::OnClick(removeButton, *this, &ItemControl::RemoveButton_onClick);
}

void ItemControl::OnDestroy() {
  GameConfig::playerData().moneyChangedEvent.Remove(moneyListener_);
  if (PlayerItemsManager* items = Items()) {
    items->itemChangedEvent.Remove(changedListener_);
    items->itemUpgradeEvent.Remove(upgradeListener_);
  }
}

void ItemControl::ApplyModel(const ItemData* item) {
  if (!item) return;
  // A missing picture leaves the image empty.
  if (itemImage) itemImage->sprite = eng::Sprites::Load("UI/Shop/" + item->name);
  UpdateUIState();
}

// An item not owned can't count as worn, so the use button itself is switched on then too, and its
// hidden parent keeps it out of sight. For an owned item, use and remove swap as it is put on or
// taken off.
void ItemControl::UpdateUIState() {
  const bool owned = isPlayerItem();
  const bool wearing = isUsing();
  ShowParent(useButton, owned);
  Show(removeButton, wearing);
  Show(useButton, !wearing);
  ShowParent(buyButton, !owned);
  if (buyButton && model()) ButtonExt::SetTextButton(*buyButton, MoneyExtension::FormatMoney(model()->cost));
  ShowPrice();
  UpdateViewADVideoState();
}

void ItemControl::ShowPrice() {
  if (buyButton && model()) screens::ShowAffordable(*buyButton, canBuy());
}

void ItemControl::UpdateViewADVideoState() {
  const ItemData* item = model();
  if (!viewVideoButton || !item) return;
  const PlayerItemsManager* items = Items();
  const PlayerItem* entry = items ? items->GetItem(item->id) : nullptr;
  // Videos still to watch: 5 asked for and 2 seen show 3. Without an entry none have been seen, so
  // the full 5 stand.
  ButtonExt::SetTextButton(*viewVideoButton,
                           std::to_string(item->viewVideoNumber - (entry ? entry->viewedVideoNumber : 0)));
}

void ItemControl::PreviewCharacter() {
  PlayerController* impostor = player();
  if (impostor && impostor->playerDecorator) impostor->playerDecorator->UseItem(model());
}

void ItemControl::OnPointerClick(eng::PointerEvent&) {
  PreviewCharacter();
  OnSelectedItem.Invoke(*this);
}

void ItemControl::UseButton_onClick() {
  SoundManager::instance().Play("Mouse Click", false);
  // The inventory changes first, then the impostor is dressed to match.
  if (PlayerItemsManager* items = Items()) items->UseItem(model());
  PreviewCharacter();
  OnSelectedItem.Invoke(*this);
}

void ItemControl::RemoveButton_onClick() {
  SoundManager::instance().Play("Mouse Click", false);
  if (PlayerItemsManager* items = Items()) items->RemoveItem(model());
  UpdateUIState();
  PlayerController* impostor = player();
  // Redrawn from the character's data rather than through PreviewCharacter, which would put the
  // removed item back on.
  if (impostor && impostor->playerDecorator) impostor->playerDecorator->ApplyCharacterData();
}

void ItemControl::ViewVideoButton_onClick() {
  StatisticInitiation::Log("Shop", "Buy", "Ads");
  SoundManager::instance().Play("Mouse Click", false);
  const ItemData* item = model();
  // The catalog record outlives the card: a video finished after the shop was
  // rebuilt still counts for the item.
  screens::RewardAfterVideo(world(), [item] {
    if (PlayerItemsManager* items = Items()) items->CompleteViewAds(item);
  });
}

void ItemControl::BuyButton_onClick() {
  // canBuy() is also false for a default item and for a card without a model; the inner test keeps
  // the message from those.
  if (!canBuy()) {
    // Said in words, never bought: the card is for sale, the money is short.
    if (buyButton && model() && !isPlayerItem()) screens::SayNotEnoughCoins(*buyButton);
    return;
  }
  SoundManager::instance().Play("Mouse Click", false);
  SoundManager::instance().Play("Buy", true);
  StatisticInitiation::Log("Shop", "Buy", "Money");
  // The inventory refuses an item it already has an entry for (partly earned
  // by videos): then nothing is bought and no money is taken.
  if (PlayerItemsManager* items = Items()) items->BuyItem(model());
}
