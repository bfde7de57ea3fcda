#pragma once
// The designers' room builder: puts the main room at the map's origin and
// hangs other room templates on its numbered link points, turned, mirrored
// and tagged as asked. Only the map tool calls it; the running game never
// does. Every built room carries a RoomData describing its placement.
#include <optional>
#include <string>
#include <vector>

#include "MainGame/RoomTemplate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class MainRoomLink;

class ObjectBuilder : public eng::Component {
 public:
  eng::Ref<eng::Transform> map;                       // parent of every built room
  std::vector<eng::Ref<eng::GameObject>> otherRooms;  // rooms built by BuildRoom
  eng::Ref<MainRoomLink> mainRoomLink;                // link points of the built main room
  std::vector<int> rotations{0, 0, 180, 180};         // extra turn, degrees, for room n at n - 1

  // Index 0: "Map/Main Room"; n: "Map/Room {n}". Nullopt (with the reason)
  // when the template is missing or unreadable.
  std::optional<RoomTemplate> LoadRoom(int index, std::string* error = nullptr) const;
  // The main room at the origin, unturned, under `map`. False (logged) when
  // there is no map or no main room template.
  bool BuildMainRoom(std::string* error = nullptr);
  // Room `indexRoom` (from 1) on link `linkIndex` (from 1). False, with the
  // reason logged and nothing built, before BuildMainRoom, for a link or room
  // number out of range, or for a missing template.
  bool BuildRoom(int indexRoom, int linkIndex, bool flip, std::string roomTag, std::string* error = nullptr);
  void ClearAllAndBuildMainRoom();
  void ClearOtherRoom();
};
