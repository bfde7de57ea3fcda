#pragma once
// How an inventory entry changed, as told to the inventory's listeners.
enum class ItemChangingType {
  ADD = 0,     // entry created
  USE = 1,     // entry put into a loadout slot
  REMOVE = 2,  // entry taken off by the player
  DELETE = 3,  // never announced; kept so saved values stay stable
};
