#pragma once
// The item that wins are unlocking: 0 to 100 percent in steps of 20. It keeps
// a full copy of the item's catalog record, so a save shows what was promised
// even if the catalog changes; after a load the copy has no group link.
#include <string>

#include "Models/ItemData.h"

class UnlockingItem {
 public:
  std::string id;
  ItemData data;
  int percentage = 0;

  UnlockingItem() = default;
  explicit UnlockingItem(const ItemData& item);

  // Stores the value and saves the hub's profile.
  void SetPercentage(int value);

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("data", data);
    v("percentage", percentage);
  }
};
