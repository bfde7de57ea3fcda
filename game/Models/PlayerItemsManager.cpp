/*
 * Applies every inventory operation to the entries held in the owning profile; the manager itself
 * stores only the default items and the listeners. Operations find an entry by catalog id, change
 * it, pass it to the loadout when it is to be worn, announce the change and in most cases save.
 * Several build on each other: buying and unlocking go through AddItem, while removal and finished
 * videos go through UseItem.
 */
#include "Models/PlayerItemsManager.h"

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItem.h"
#include "engine/core/Random.h"

PlayerItemsManager::PlayerItemsManager(PlayerData* owner, std::vector<const ItemData*> catalogDefaults)
    : player(owner), defaultItems_(std::move(catalogDefaults)) {}

// Scans the list and returns the first match. The pointer leads into the profile's own entry, so
// changes made through it are what the next save writes.
PlayerItem* PlayerItemsManager::GetItem(std::string_view itemId) const {
  if (!player) return nullptr;
  for (auto& entry : player->items)
    if (entry.id == itemId) return &entry;
  return nullptr;
}

bool PlayerItemsManager::AddedItem(std::string_view itemId) const { return GetItem(itemId) != nullptr; }

bool PlayerItemsManager::OwnedItem(std::string_view itemId) const {
  const PlayerItem* entry = GetItem(itemId);
  return entry && entry->owned;
}

bool PlayerItemsManager::IsOpenningItem(std::string_view itemId) const {
  const PlayerItem* entry = GetItem(itemId);
  return entry && entry->openning;
}

PlayerItem* PlayerItemsManager::AddItem(const ItemData* item, bool owned) {
  if (!item || !player) return nullptr;
  if (PlayerItem* existing = GetItem(item->id)) {
    // Reaches the store with the next save of the profile.
    existing->owned = owned;
    return existing;
  }
  // Growing a deque at its end keeps references to its elements valid, so pointers held by the
  // loadout survive this.
  PlayerItem& entry = player->items.emplace_back(PlayerItem::Create(*item));
  entry.owned = owned;
  itemChangedEvent.Invoke(*player, entry, ItemChangingType::ADD);
  player->Save();
  return &entry;
}

// An id the catalog does not know gives a null record, which AddItem ignores.
void PlayerItemsManager::UnlockItem(std::string_view itemId) { AddItem(GameConfig::gameData().GetItem(itemId), true); }

void PlayerItemsManager::UnlockGun() { UnlockItem("gun"); }

void PlayerItemsManager::BuyItem(const ItemData* item) {
  // An entry left by partly watched videos counts as present: those items are
  // finished by videos, never bought.
  if (!item || !player || AddedItem(item->id) || player->money < item->cost) return;
  // The item is added and saved before the money is taken, so ADD listeners still see the old
  // balance. Money equal to the cost is enough: 300 for an item of 300 leaves 0. Buying does not
  // equip.
  AddItem(item, true);
  player->SetMoney(player->money - item->cost);
}

void PlayerItemsManager::UseItem(const ItemData* item) {
  if (!item || !player) return;
  PlayerItem* entry = GetItem(item->id);
  if (!entry) return;
  if (player->character && player->character->UseItem(entry))
    itemChangedEvent.Invoke(*player, *entry, ItemChangingType::USE);
  player->Save();
}

void PlayerItemsManager::UpgradeItemLevel(const ItemData* itemData) {
  if (!itemData || !player) return;
  PlayerItem* entry = GetItem(itemData->id);
  if (!entry) return;
  if (entry->UpgradeItemLevel(itemData)) {
    itemUpgradeEvent.Invoke(*player, *entry);
    // Wearing the upgraded weapon tells the loadout's listeners twice.
    if (player->character && player->character->UseItem(entry)) player->character->OnItemsChanged();
  }
  player->Save();
}

// Shared by UpgradeItemStep and CompleteViewAds. It returns false, with nothing announced, when
// the entry refuses the step; a step that only counts a video is announced just like one that
// raises the level.
bool PlayerItemsManager::StepAndEquip(PlayerItem& entry, const ItemData* itemData) {
  if (!entry.UpgradeItemStep(itemData)) return false;
  itemUpgradeEvent.Invoke(*player, entry);
  if (player->character && player->character->UseItem(&entry)) player->character->OnItemsChanged();
  return true;
}

void PlayerItemsManager::UpgradeItemStep(const ItemData* itemData) {
  if (!itemData || !player) return;
  PlayerItem* entry = GetItem(itemData->id);
  if (!entry) return;
  StepAndEquip(*entry, itemData);  // the caller saves
}

// Counts one finished video. An upgrade item becomes owned with its first video, and that video
// also counts toward the next level. Another item needing 3 videos only announces progress after
// the first and second; the third makes it owned and equips it. Once owned, further videos only
// raise the count.
void PlayerItemsManager::CompleteViewAds(const ItemData* itemData) {
  if (!itemData) return;
  PlayerItem* entry = GetItem(itemData->id);
  // The entry starts unowned so that partial progress can be stored before the item is earned.
  if (!entry) entry = AddItem(itemData, false);
  if (!entry) return;
  ++entry->viewedVideoNumber;
  if (itemData->type == ItemType::UPGRADE) {
    entry->owned = true;
    StepAndEquip(*entry, itemData);
  } else if (!entry->owned) {
    entry->owned = entry->viewedVideoNumber >= itemData->viewVideoNumber;
    if (entry->owned) {
      UseItem(itemData);
    } else {
      itemUpgradeEvent.Invoke(*player, *entry);  // screens refresh the videos left
    }
  }
  player->Save();
}

// Takes the item off by equipping the first default of the same group. The entry stays in the list
// and stays owned.
void PlayerItemsManager::RemoveItem(const ItemData* item) {
  if (!item || !player) return;
  PlayerItem* entry = GetItem(item->id);
  if (!entry) return;
  const ItemsGroupType type = item->groupType();
  if (type == ItemsGroupType::NONE) return;  // an item without a group has no slot to reset
  const ItemData* fallback = nullptr;
  for (const ItemData* candidate : defaultItems_) {
    if (candidate && candidate->groupType() == type) {
      fallback = candidate;
      break;
    }
  }
  if (!fallback) return;
  itemChangedEvent.Invoke(*player, *entry, ItemChangingType::REMOVE);
  UseItem(fallback);
}

std::vector<PlayerItem*> PlayerItemsManager::GetOwnItems() const {
  std::vector<PlayerItem*> owned;
  if (!player) return owned;
  for (auto& entry : player->items)
    if (entry.owned) owned.push_back(&entry);
  return owned;
}

std::vector<const ItemData*> PlayerItemsManager::GetUnOwnItems() const {
  std::vector<const ItemData*> pool;
  if (!player) return pool;
  for (const auto& item : GameConfig::gameData().items) {
    const ItemsGroupType type = item.groupType();
    if (type == ItemsGroupType::WEAPON || type == ItemsGroupType::PET) continue;
    // An entry with some videos watched but not yet owned stays in the pool.
    if (OwnedItem(item.id) || IsOpenningItem(item.id)) continue;
    pool.push_back(&item);
  }
  return pool;
}

const ItemData* PlayerItemsManager::GetRandomUnOwnItem() const {
  const auto pool = GetUnOwnItems();
  if (pool.empty()) return nullptr;
  return pool[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))];
}
