#pragma once
// A room template of the map tools, read from "Map/Main Room" or
// "Map/Room {n}": a tile map drawn in text like a level's (one tile is one
// metre, row 0 at the far edge), the point of the map that lands on a link
// ("origin", in tile-corner coordinates: [cols / 2, rows], the middle of the
// bottom edge, when absent), and for the main room its link points.
//
//   '#' wall   '.' floor   ' ' outside   'V' vent   'K' key spot
//   'D' door, closed at start   'O' door, open at start   'L' locked door
//
// A link point is a position in the room's own space and a turn about the
// vertical axis in degrees: 0 faces the far edge (+z), 90 the right (+x). A
// room hung on it faces the same way, so its origin edge meets the link.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

struct RoomLinkPoint {
  std::vector<float> position;  // x, y, z in the room's space
  float rotation = 0;           // degrees about the vertical axis
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("rotation", rotation);
  }
};

class RoomTemplate {
 public:
  std::string name;  // "Main Room", "Room 2"
  std::vector<std::string> map;
  int cols = 0, rows = 0;
  float originCol = 0, originRow = 0;
  std::vector<RoomLinkPoint> links;

  // Nullopt with a reason when the text or its map is unusable.
  static std::optional<RoomTemplate> Parse(std::string name, std::string_view text, std::string* error = nullptr);
  // From the resource tree; nullopt with a reason when missing or unusable.
  static std::optional<RoomTemplate> Load(const std::string& path, std::string* error = nullptr);

  // Centre of a tile in the room's own space.
  eng::Vec3 TileCenter(int col, int row) const;
  char At(int col, int row) const;

  // Clones the room into the world under `parent` with the given world pose:
  // floors, walls, doors, vents and key spots as drawn shapes, and for a room
  // with links a "Links" child holding a MainRoomLink and one child per link.
  eng::GameObject& Instantiate(eng::World& world, eng::Transform* parent, eng::Vec3 position, eng::Quat rotation) const;
};
