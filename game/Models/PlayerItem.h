#pragma once
// The player's state for one catalog item: owned, videos watched, upgrade level.
// Kept in the profile's item list; saved without its catalog link.
#include <string>

#include "Models/ItemData.h"

class PlayerItem {
 public:
  std::string id;
  int viewedVideoNumber = 0;  // completed videos watched for this item
  int level = 0;              // upgrade level, from 0
  int upgradeNumber = 0;      // videos counted toward the next level
  bool owned = false;
  // Catalog record; relinked by id when the profile starts. Null for an id the
  // catalog no longer has. Not saved.
  const ItemData* data = nullptr;
  bool openning = false;  // being opened: never offered as an unowned item

  static PlayerItem Create(const ItemData& itemData);

  // The screens offer an upgrade only up to maxLevel - 1.
  bool canUpgrade() const;
  // One level up (bought with money). Counted videos are kept.
  bool UpgradeItemLevel(const ItemData* itemData);
  // One video toward the next level; the level rises once enough are counted.
  bool UpgradeItemStep(const ItemData* itemData);

  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("viewedVideoNumber", viewedVideoNumber);
    v("level", level);
    v("upgradeNumber", upgradeNumber);
    v("owned", owned);
    v("openning", openning);
  }

 private:
  bool Accepts(const ItemData* itemData) const;
};
