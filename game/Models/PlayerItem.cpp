/*
 * Counts upgrades for one inventory entry, either a whole level at once or one video at a time.
 * Neither path saves or announces anything; that is left to the caller.
 */
#include "Models/PlayerItem.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

PlayerItem PlayerItem::Create(const ItemData& itemData) {
  PlayerItem entry;
  entry.id = itemData.id;
  entry.data = &itemData;
  return entry;
}

// With maxLevel 5 this is true for levels 0 to 3, while Accepts still lets level 4 rise to 5.
bool PlayerItem::canUpgrade() const { return data && data->type == ItemType::UPGRADE && level < data->maxLevel - 1; }

bool PlayerItem::Accepts(const ItemData* itemData) const {
  return itemData && itemData->id == id && level < itemData->maxLevel;
}

bool PlayerItem::UpgradeItemLevel(const ItemData* itemData) {
  if (!Accepts(itemData)) return false;
  ++level;
  return true;
}

bool PlayerItem::UpgradeItemStep(const ItemData* itemData) {
  if (!Accepts(itemData)) return false;
  ++upgradeNumber;
  // A table shorter than the levels (or a bad saved level) must not strand
  // the player's videos: such a step needs one video.
  int needed = 1;
  if (level >= 0 && static_cast<std::size_t>(level) < itemData->upgradeNumber.size()) {
    needed = itemData->upgradeNumber[static_cast<std::size_t>(level)];
  } else {
    eng::Log::Error("Item " + id + " has no video count for level " + std::to_string(level) + "; one video raises it");
  }
  // With counts {1, 2} at level 1, the first video leaves the counter at 1; the second raises the
  // level to 2 and clears it.
  if (upgradeNumber >= needed) {
    ++level;
    upgradeNumber = 0;
  }
  return true;
}

std::string PlayerItem::ToString() const { return "PlayerItem: " + eng::json::Serialize(*this); }
