/*
 * Fills the slot from a catalog record and saves the profile on each percentage change.
 */
#include "Models/UnlockingItem.h"

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"

UnlockingItem::UnlockingItem(const ItemData& item) : id(item.id), data(item) {}

void UnlockingItem::SetPercentage(int value) {
  percentage = value;
  GameConfig::playerData().Save();
}
