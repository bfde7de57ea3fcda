/*
 * Draws one PlayerItem with its price, video progress and next-level picture, and turns taps into
 * a selection, a purchase or a rewarded video. Prices and video counts are looked up on demand
 * from the catalog tables by the entry's current level, so no copy is kept here. Start subscribes
 * to item, selection and money events, which lead back to UpdateUIState, ItemSelector_selectEvent
 * and ShowPrice; OnDestroy drops those subscriptions. The buy and video handlers select the card
 * and raise selectEvent before the upgrade or video is counted.
 */
#include "UI/UpgradeItems/UpgradeItemControl.h"

#include <cstdio>
#include <string>

#include "Config/GameConfig.h"
#include "Level/HandController.h"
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
#include "Utilities/UI/CanSelectUI.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace {
PlayerItemsManager* Items() { return GameConfig::playerData().itemsManager(); }

// A level table shorter than the catalog promises reads as 0 past its end.
int At(const std::vector<int>& table, int index) {
  // The sign test has to come first: a negative index cast to size_t would turn into a huge
  // number. With three entries, index 2 reads the last one and index 3 gives 0.
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : 0;
}
}  // namespace

bool UpgradeItemControl::isPlayerItem() const {
  const PlayerItemsManager* items = Items();
  return model() && items && items->OwnedItem(model()->id);
}

bool UpgradeItemControl::isUsing() const {
  const auto& character = GameConfig::playerData().character;
  return isPlayerItem() && character && character->UsingItem(model()->id);
}

bool UpgradeItemControl::canUpgrade() const { return model() && model()->canUpgrade(); }

int UpgradeItemControl::price() const {
  // The current level is itself the index of the step to the next one: at level 0 the price is
  // upgradeMoney[0], at level 1 upgradeMoney[1].
  return model() && model()->data ? At(model()->data->upgradeMoney, model()->level) : 0;
}

int UpgradeItemControl::videosForNextLevel() const {
  return model() && model()->data ? At(model()->data->upgradeNumber, model()->level) : 0;
}

bool UpgradeItemControl::canUpgradeByMoney() const { return model() && GameConfig::playerData().money >= price(); }

float UpgradeItemControl::VideoFraction() const {
  const int n = videosForNextLevel();
  // A level needing no videos (a broken table) shows a full bar, not a division by zero.
  if (n <= 0) return 1.0f;
  // A count above 0 implies a model, so it can be read unchecked here. One video watched out of
  // four gives 0.25.
  return static_cast<float>(model()->upgradeNumber) / static_cast<float>(n);
}

void UpgradeItemControl::Start() {
  UpdateUIState();
  eng::Ref<UpgradeItemControl> self(*this);
  if (PlayerItemsManager* items = Items()) {
    upgradeListener_ = items->itemUpgradeEvent.Add([self](PlayerData&, PlayerItem& entry) {
      // The event covers the whole inventory, so each card compares ids and redraws only for its
      // own weapon.
      if (self && self->model() && self->model()->id == entry.id) self->UpdateUIState();
    });
  }
  if (itemSelector)
    selectorListener_ = itemSelector->selectEvent.Add([self](eng::PointerEvent&) {
      if (self) self->ItemSelector_selectEvent();
    });
  // The price dims and brightens with the money held.
  moneyListener_ = GameConfig::playerData().moneyChangedEvent.Add([self](PlayerData&, int) {
    if (self) self->ShowPrice();
  });
  screens::OnClick(buyButton, *this, &UpgradeItemControl::BuyButton_onClick);
  screens::OnClick(viewVideoButton, *this, &UpgradeItemControl::ViewVideoButton_onClick);
}

void UpgradeItemControl::OnDestroy() {
  // The profile's listener list does not belong to the card, so the entry is removed by the id
  // kept from Start.
  GameConfig::playerData().moneyChangedEvent.Remove(moneyListener_);
  if (PlayerItemsManager* items = Items()) items->itemUpgradeEvent.Remove(upgradeListener_);
  if (itemSelector) itemSelector->selectEvent.Remove(selectorListener_);
}

void UpgradeItemControl::OnEnable() {
  if (HandController::instance) HandController::instance->SetVisible(true);
}

void UpgradeItemControl::OnDisable() {
  if (HandController::instance) HandController::instance->SetVisible(false);
}

void UpgradeItemControl::ApplyModel(PlayerItem* entry) {
  // A null entry leaves the card drawn as it was.
  if (!entry) return;
  UpdateUIState();
}

void UpgradeItemControl::SetSelected(bool value) {
  // Selecting an already selected card stops here, so the handlers can call this freely without
  // equipping the weapon again. Deselecting swaps the frame and leaves the items manager alone.
  if (value == _selected) return;
  _selected = value;
  if (selectedImage) selectedImage->sprite = eng::Sprites::Load(value ? "UI/frame2" : "UI/frame1");
  if (value && model())
    if (PlayerItemsManager* items = Items()) items->UseItem(model()->data);
}

static void UpdateButtonShown(const eng::Ref<eng::Button>& button, bool shown) {
  // Update calls this every frame; comparing first keeps SetActive to real changes.
  if (button && button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

void UpgradeItemControl::Update() {
  const bool shown = canUpgrade();
  UpdateButtonShown(buyButton, shown);
  UpdateButtonShown(viewVideoButton, shown);
}

void UpgradeItemControl::UpdateUIState() {
  PlayerItem* entry = model();
  if (!entry) return;
  if (buyButton) ButtonExt::SetTextButton(*buyButton, MoneyExtension::FormatMoney(price()));
  ShowPrice();
  UpdateViewADVideoState();
  // Set here as well because UpdateViewADVideoState returns early at the top level and would leave
  // the bar at its old value.
  if (upgradeSlider) upgradeSlider->SetValueWithoutNotify(VideoFraction());
  const std::string key = entry->id + "/" + std::to_string(entry->level);
  const eng::Sprite picture = eng::Sprites::Load("UI/Upgrade/" + key);
  // A missing picture is logged and the previous one stays on the card.
  if (!picture) {
    eng::Log::Error("null sprite: " + key);
  } else if (itemImage) {
    itemImage->sprite = picture;
  }
  ShowNextLevel();
}

void UpgradeItemControl::ShowPrice() {
  if (buyButton && model()) screens::ShowAffordable(*buyButton, canUpgradeByMoney());
}

void UpgradeItemControl::ShowNextLevel() {
  const PlayerItem* entry = model();
  const bool more = entry && canUpgrade();
  // An entry at level 2 loads the picture numbered 3; with no level left, an empty sprite is used
  // and the box is hidden below.
  const eng::Sprite next =
      more ? eng::Sprites::Load("UI/Upgrade/" + entry->id + "/" + std::to_string(entry->level + 1)) : eng::Sprite{};
  if (nextLevelImage) nextLevelImage->sprite = next;
  // A level without its picture says nothing rather than show an empty box.
  if (nextLevel) nextLevel->SetActive(more && next);
}

void UpgradeItemControl::UpdateViewADVideoState() {
  if (!canUpgrade()) return;
  if (upgradeSlider) upgradeSlider->SetValueWithoutNotify(VideoFraction());
  // The button shows the videos still to watch: 5 needed with 2 counted reads 3.
  if (viewVideoButton)
    ButtonExt::SetTextButton(*viewVideoButton, std::to_string(videosForNextLevel() - model()->upgradeNumber));
}

void UpgradeItemControl::RedrawImpostor() {
  if (PlayerController::instance && PlayerController::instance->playerDecorator)
    PlayerController::instance->playerDecorator->ApplyCharacterData();
}

void UpgradeItemControl::ItemSelector_selectEvent() {
  // Selection comes before the redraw, because UseItem has to name the new weapon before the
  // character is drawn with it.
  SetSelected(true);
  RedrawImpostor();
  selectEvent.Invoke(*this);
}

void UpgradeItemControl::ViewVideoButton_onClick() {
  SetSelected(true);
  selectEvent.Invoke(*this);
  SoundManager::instance().Play("Mouse Click", false);
  StatisticInitiation::Log("Upgrade", "Weapon", "Ads");
  // Taken before the video starts, so the reward goes to the weapon that was tapped. The callback
  // credits it even if the card is gone by then; only the redraw needs the card.
  const ItemData* item = model() ? model()->data : nullptr;
  eng::Ref<UpgradeItemControl> self(*this);
  screens::RewardAfterVideo(world(), [self, item] {
    if (PlayerItemsManager* items = Items()) items->CompleteViewAds(item);
    if (self) self->RedrawImpostor();
  });
}

void UpgradeItemControl::BuyButton_onClick() {
  if (!canUpgradeByMoney()) {
    // Said in words, never bought.
    if (buyButton && canUpgrade()) screens::SayNotEnoughCoins(*buyButton);
    return;
  }
  SoundManager::instance().Play("Buy", true);
  SoundManager::instance().Play("Mouse Click", false);
  StatisticInitiation::Log("Upgrade", "Weapon", "Money");
  PlayerData& profile = GameConfig::playerData();
  // The price must be read before the level goes up. With prices 100 and 200 at level 0, this
  // takes 100; after the upgrade price() would return 200.
  profile.SetMoney(profile.money - price());
  SetSelected(true);
  selectEvent.Invoke(*this);
  // This handler never calls UpdateUIState itself; the card's redraw depends on the
  // itemUpgradeEvent listener added in Start.
  if (PlayerItemsManager* items = Items()) items->UpgradeItemLevel(model() ? model()->data : nullptr);
  RedrawImpostor();
}
