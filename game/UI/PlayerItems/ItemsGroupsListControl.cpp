/*
 * Turns a list of item groups into pairs of a tab and a card grid, cloned from two samples.
 * Applying a model removes the earlier pairs, builds new ones and listens to each tab's
 * selectedEvent, which leads back to SetSelectedGroup. Building selects nothing, so the owner
 * calls SetSelectedGroup afterwards. Update then refits the grid of the selected tab.
 */
#include "UI/PlayerItems/ItemsGroupsListControl.h"

#include "Models/ItemData.h"
#include "Models/ItemsGroup.h"
#include "UI/PlayerItems/ItemsGroupControl.h"
#include "UI/PlayerItems/ItemsListControl.h"
#include "Utilities/UI/SampleTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void ItemsGroupsListControl::Start() { InitUI(); }

void ItemsGroupsListControl::ExecInitUI() {
  // Inactive ones count too: this runs while the screen is being shown, before
  // its children are marked active.
  if (auto* tab = gameObject().GetComponentInChildren<ItemsGroupControl>(true)) {
    itemsGroupSample = eng::Ref<ItemsGroupControl>(*tab);
    // The sample only serves as a source for clones, so it is hidden; CreateNewGroup switches on
    // each tab it has filled.
    tab->gameObject().SetActive(false);
  }
  if (auto* list = gameObject().GetComponentInChildren<ItemsListControl>(true)) {
    itemsListSample = eng::Ref<ItemsListControl>(*list);
    list->gameObject().SetActive(false);
  }
}

void ItemsGroupsListControl::ApplyModel(ItemsGroupList* list) {
  // Comes before the null test, so a null list still empties the strip.
  ClearGroups();
  if (!list) return;
  ModelView::ApplyModel(list);
  for (const ItemsGroup* group : *list) {
    if (!group) continue;
    ItemsGroupControl* tab = CreateNewGroup(*group);
    if (!tab) continue;
    eng::Ref<ItemsGroupsListControl> self(*this);
    const eng::ListenerId id = tab->selectedEvent.Add([self](ItemsGroupControl& t) {
      if (self) self->SetSelectedGroup(&t);
    });
    listeners_.push_back({eng::Ref<ItemsGroupControl>(*tab), id});
    groups.emplace_back(*tab);
  }
}

void ItemsGroupsListControl::ClearGroups() {
  // Listeners are removed while the tabs can still be reached through their Refs.
  for (const Listening& l : listeners_)
    if (l.tab) l.tab->selectedEvent.Remove(l.id);
  listeners_.clear();
  for (const auto& tab : groups) {
    if (!tab) continue;
    // The grid is a clone of its own sample, held by the tab through itemsList, so it is destroyed
    // separately and before the tab that leads to it.
    if (tab->itemsList) world().Destroy(tab->itemsList->gameObject());
    world().Destroy(tab->gameObject());
  }
  groups.clear();
}

ItemsGroupControl* ItemsGroupsListControl::CreateNewGroup(const ItemsGroup& groupData) {
  // With either sample missing there is no tab, and ApplyModel skips the group. A grid that fails
  // to clone is milder: the tab is still returned, with itemsList unset, which SetItemsEnabled and
  // Update both test for.
  if (!itemsGroupSample || !itemsListSample) return nullptr;
  eng::Ref<eng::GameObject> tabObject = SampleTemplate::Clone(*itemsGroupSample);
  ItemsGroupControl* tab = tabObject ? tabObject->GetComponent<ItemsGroupControl>() : nullptr;
  if (!tab) return nullptr;
  tabObject->SetName(groupData.id);
  tab->SetModel(&groupData);

  eng::Ref<eng::GameObject> listObject = SampleTemplate::Clone(*itemsListSample);
  ItemsListControl* list = listObject ? listObject->GetComponent<ItemsListControl>() : nullptr;
  if (list) {
    listObject->SetName(groupData.id + " items");
    ItemDataList forSale;
    // Null entries and default items get no card: four items with one default among them give
    // three cards.
    for (const ItemData* item : groupData.items)
      if (item && !item->defaultItem) forSale.push_back(item);
    list->ShowItems(std::move(forSale));
    tab->itemsList = eng::Ref<ItemsListControl>(*list);
  }
  tab->SetItemsEnabled(false);
  tabObject->SetActive(true);
  return tab;
}

void ItemsGroupsListControl::SetSelectedGroup(ItemsGroupControl* value) {
  // The old tab is switched off before the new one is switched on, so choosing the same tab again
  // leaves it shown.
  if (_selectedGroup) {
    _selectedGroup->SetItemsEnabled(false);
    _selectedGroup->SetSelected(false);
  }
  _selectedGroup = value ? eng::Ref<ItemsGroupControl>(*value) : nullptr;
  if (_selectedGroup) {
    _selectedGroup->SetItemsEnabled(true);
    _selectedGroup->SetSelected(true);
  }
}

void ItemsGroupsListControl::Update() {
  // UpdateLayout takes the count per height first, so the defaults arrive as 2, then 3.
  if (_selectedGroup && _selectedGroup->itemsList)
    _selectedGroup->itemsList->UpdateLayout(itemsPerHeight, itemsPerWidth);
}
