#pragma once
// A shop tab: the items of one loadout slot.
#include <string>
#include <vector>

#include "Models/ItemsGroupType.h"

class ItemData;

class ItemsGroup {
 public:
  std::string id;
  std::string name;  // tab picture "UI/Shop/<name>"
  std::string description;
  ItemsGroupType type = ItemsGroupType::NONE;
  // The catalog's items of this group, in catalog order; set when the catalog links itself.
  std::vector<const ItemData*> items;

  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("description", description);
    v("type", type);
  }
};
