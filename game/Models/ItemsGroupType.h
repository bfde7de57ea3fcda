#pragma once
// The loadout slot a group of items fills. Stored as its integer value.
enum class ItemsGroupType {
  NONE = 0,
  WEAPON = 1,
  HAT = 2,
  SKIN = 3,
  PET = 4,
};
