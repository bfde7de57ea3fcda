#pragma once
// One placed room of a designed map, as its JSON record: which template, where
// and how it was turned, mirrored or not, at which link of the main room, and
// the designer's tag.
#include <string>
#include <vector>

class Room {
 public:
  std::string id;               // the room template's name
  std::vector<float> position;  // x, y, z
  std::vector<float> rotation;  // Euler angles in degrees, x, y, z
  bool flip = false;            // mirrored
  int linkIndex = 0;            // link of the main room it hangs on, from 1
  std::string tag;

  // The record's JSON text.
  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("position", position);
    v("rotation", rotation);
    v("flip", flip);
    v("linkIndex", linkIndex);
    v("tag", tag);
  }
};
