#pragma once
// One catalog entry: a weapon, hat, skin or pet the player can own.
#include <string>
#include <vector>

#include "Models/ItemType.h"
#include "Models/ItemsGroupType.h"

class ItemsGroup;

class ItemData {
 public:
  std::string id;    // unique key; profiles refer to items by it
  std::string name;  // asset key: shop picture "UI/Shop/<name>", worn model number from its digits
  std::string description;
  std::string group;  // id of the item's group
  // Set when the catalog links itself; null when no group has that id. Not saved.
  const ItemsGroup* groupData = nullptr;
  ItemType type = ItemType::NORMAL;
  int cost = 0;             // money price of a NORMAL item
  int viewVideoNumber = 0;  // completed videos that make a NORMAL item owned
  bool defaultItem = false;
  int defaultLevel = 0;
  int maxLevel = 0;                // upgrade levels 0 .. maxLevel - 1
  std::vector<int> upgradeMoney;   // price of the next level, by current level
  std::vector<int> upgradeNumber;  // videos for the next level, by current level

  ItemsGroupType groupType() const;
  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("description", description);
    v("group", group);
    v("type", type);
    v("cost", cost);
    v("viewVideoNumber", viewVideoNumber);
    v("defaultItem", defaultItem);
    v("defaultLevel", defaultLevel);
    v("maxLevel", maxLevel);
    v("upgradeMoney", upgradeMoney);
    v("upgradeNumber", upgradeNumber);
  }
};
