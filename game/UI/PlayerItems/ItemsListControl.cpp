/*
 * Builds the cards of one grid from a named template and moves the selection between them.
 * ShowItems stores the list and makes it the model; applying it clears the old cards and creates
 * the new ones. A card's OnSelectedItem leads back here, where the sender is selected and its
 * neighbours are deselected.
 */
#include "UI/PlayerItems/ItemsListControl.h"

#include "Models/ItemData.h"
#include "UI/PlayerItems/ItemControl.h"
#include "Utilities/UI/LayoutFitterControl.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void ItemsListControl::ShowItems(ItemDataList shown) {
  // The model is a pointer to this member, so the list is stored first and SetModel gets the
  // address of the stored one.
  shown_ = std::move(shown);
  SetModel(&shown_);
}

void ItemsListControl::Start() { InitUI(); }

void ItemsListControl::ExecInitUI() {
  if (world().HasTemplate(kItemTemplate)) {
    itemPrefab = kItemTemplate;
  } else {
    eng::Log::Error(std::string("Missing template: ") + kItemTemplate);
  }
}

void ItemsListControl::ApplyModel(ItemDataList* list) {
  // CreateItem returns null while itemPrefab is empty, so the template name must be set before any
  // card is made.
  InitUI();
  ClearItems();
  if (!list) return;
  for (const ItemData* item : *list) {
    ItemControl* card = CreateItem(item);
    if (!card) continue;
    eng::Ref<ItemsListControl> self(*this);
    card->OnSelectedItem.Add([self](ItemControl& sender) {
      if (self) self->Item_OnSelectedItem(sender);
    });
    items.emplace_back(*card);
  }
}

void ItemsListControl::ClearItems() {
  // The loop runs over a copy, so a change to items during a Destroy call cannot upset it.
  const auto copy = items;
  for (const auto& card : copy)
    if (card) world().Destroy(card->gameObject());
  items.clear();
}

ItemControl* ItemsListControl::CreateItem(const ItemData* itemData) {
  if (itemPrefab.empty()) return nullptr;
  eng::Ref<eng::GameObject> clone = world().Instantiate(itemPrefab, itemContainer ? itemContainer.Get() : &transform());
  if (!clone) return nullptr;
  ItemControl* card = clone->GetComponent<ItemControl>();
  if (!card) {
    // A clone without the card component never enters items, so ClearItems could not remove it
    // later.
    world().Destroy(*clone);
    return nullptr;
  }
  // Named after its item, so a script reaches "hat3/..." by path.
  if (itemData) clone->SetName(itemData->id);
  card->SetModel(itemData);
  clone->SetActive(true);
  return card;
}

void ItemsListControl::Item_OnSelectedItem(ItemControl& sender) {
  for (const auto& card : items)
    if (card) card->SetSelected(card.Get() == &sender);
}

void ItemsListControl::UpdateLayout(int itemsPerHeight, int itemsPerWidth) {
  // The fit works from the first card, so the layout is left alone when there is none or it has
  // been destroyed.
  if (items.empty() || !items.front()) return;
  LayoutFitterControl::FitGitLayout(&transform(), &items.front()->transform(), itemsPerWidth, itemsPerHeight);
}
