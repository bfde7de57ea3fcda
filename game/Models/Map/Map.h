#pragma once
// A designed map: its name and the rooms built around its main room.
#include <string>
#include <vector>

#include "Models/Map/Room.h"

class Map {
 public:
  std::string id;
  std::vector<Room> rooms;

  // The record's JSON text.
  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("rooms", rooms);
  }
};
