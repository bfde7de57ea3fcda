#pragma once
// How an item is earned. Stored in saves and the catalog as its integer value.
enum class ItemType {
  NORMAL = 0,   // bought with money or earned by watching videos
  UPGRADE = 1,  // has upgrade levels (the weapons)
};
