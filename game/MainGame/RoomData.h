#pragma once
// Added to every room the map tools build: what it is and how it was placed,
// so the built map can be written out as `Room` records.
#include <string>

#include "Models/Map/Room.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class RoomData : public eng::Component {
 public:
  std::string id;      // the room template's name
  eng::Vec3 position;  // world position
  eng::Vec3 rotation;  // Euler angles in degrees
  bool flip = false;   // mirrored
  int linkIndex = 0;
  std::string roomTag;

  Room GetRoomModel() const;
};
