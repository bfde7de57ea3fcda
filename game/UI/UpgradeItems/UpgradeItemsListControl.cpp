/*
 * Turns a list of player items into a row of cards and keeps one of them selected. ApplyModel
 * clears the old cards, clones the sample for each entry and listens to each card's selectEvent;
 * clicks and SetSelectedItemModel both end in SetSelectItem. Update then refits the row each
 * frame.
 */
#include "UI/UpgradeItems/UpgradeItemsListControl.h"

#include "Models/PlayerItem.h"
#include "UI/UpgradeItems/UpgradeItemControl.h"
#include "Utilities/UI/LayoutFitterControl.h"
#include "Utilities/UI/SampleTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void UpgradeItemsListControl::Start() { InitUI(); }

void UpgradeItemsListControl::ExecInitUI() {
  if (auto* card = gameObject().GetComponentInChildren<UpgradeItemControl>(true)) {
    itemSample = eng::Ref<UpgradeItemControl>(*card);
    // The sample serves only as the pattern for clones, so it is hidden; CreateItem turns each
    // clone on.
    card->gameObject().SetActive(false);
  }
}

void UpgradeItemsListControl::ApplyModel(PlayerItemList* entries) {
  // Needed before any card is made, because CreateItem returns null until the sample has been
  // found.
  InitUI();
  ClearItems();
  if (!entries) return;
  for (PlayerItem* entry : *entries) {
    UpgradeItemControl* card = CreateItem(entry);
    if (!card) continue;
    eng::Ref<UpgradeItemsListControl> self(*this);
    card->selectEvent.Add([self](UpgradeItemControl& c) {
      if (self) self->SetSelectItem(&c);
    });
    items.emplace_back(*card);
  }
  cardTransforms_.reserve(items.size());
}

void UpgradeItemsListControl::ClearItems() {
  const auto copy = items;
  for (const auto& card : copy)
    if (card) world().Destroy(card->gameObject());
  items.clear();
}

UpgradeItemControl* UpgradeItemsListControl::CreateItem(PlayerItem* entry) {
  if (!itemSample) return nullptr;
  eng::Ref<eng::GameObject> clone = SampleTemplate::Clone(*itemSample);
  UpgradeItemControl* card = clone ? clone->GetComponent<UpgradeItemControl>() : nullptr;
  if (!card) return nullptr;
  // Named after its weapon, so a script reaches "knife/..." by path.
  if (entry) clone->SetName(entry->id);
  // The model is set while the clone is still to be switched on, so the card has its weapon by the
  // time it is activated.
  card->SetModel(entry);
  clone->SetActive(true);
  return card;
}

void UpgradeItemsListControl::SetSelectedItemModel(const PlayerItem* entry) {
  if (!entry) return;
  UpgradeItemControl* found = nullptr;
  for (const auto& card : items)
    if (card && card->model() && card->model()->id == entry->id) {
      found = card.Get();
      break;
    }
  SetSelectItem(found);
}

// The old card is dropped before the new one is marked, and null leaves nothing selected. After a
// click the new card is already selected, so its SetSelected call returns at once.
void UpgradeItemsListControl::SetSelectItem(UpgradeItemControl* value) {
  if (value == _selectItem.Get()) return;
  if (_selectItem) _selectItem->SetSelected(false);
  _selectItem = value ? eng::Ref<UpgradeItemControl>(*value) : nullptr;
  if (_selectItem) _selectItem->SetSelected(true);
}

void UpgradeItemsListControl::Update() {
  if (!items.empty()) UpdateLayout(itemsPerWidth);
}

void UpgradeItemsListControl::UpdateLayout(int perWidth) {
  if (items.empty()) return;
  cardTransforms_.clear();
  // Cards already destroyed are skipped, so the layout receives only live transforms. The vector
  // is refilled each time but keeps its storage.
  for (const auto& card : items)
    if (card) cardTransforms_.push_back(&card->transform());
  LayoutFitterControl::FitHorizontalLayout(&transform(), cardTransforms_, perWidth);
}
