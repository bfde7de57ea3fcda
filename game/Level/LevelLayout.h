#pragma once
// A level's layout, read from "Levels/Level_{n}": a tile map drawn in text plus
// a few tuning values. One tile is one metre; row 0 is the far (top) edge of
// the ship and +x runs to the right, so the map reads the way it looks on
// screen.
//
//   '#' wall            '.' floor           ' ' outside the ship (open space
//   boxed in by walls is hull, and is built as wall)
//   'T' task point      'C' crewmate spawn  'P' the impostor's start
//   'V' vent            'K' key spot
//   'D' door, closed at start    'O' door, open at start
//   'L' door that stays shut (no door button)
//
// Task points, crewmate spawns, vents and key spots are numbered in reading
// order (row by row, left to right); the level's task schedule refers to task
// points by that number and hands order lists to crewmates in that order.
//
// A map is refused when it is not a list of strings of one length (a row
// that is missing its text or is cut short included), when it has no
// impostor start, two of them, no crewmate, an unknown tile, more than
// kMaxCrewmates crewmates (the crowd walks 64 agents at most: the rest would
// stand for good) or more than kMaxMapSide tiles along either side (128:
// four times the largest shipped deck; a 1000 x 1000 map took a minute for
// ten seconds of play). A title, speed, camera size or colour list of the
// wrong kind is refused too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct TileRect {
  int col = 0, row = 0, cols = 1, rows = 1;  // in tiles
};

struct DoorSpot {
  int col = 0, row = 0;
  bool startsOpen = false;
  bool canOpen = true;
  bool acrossX = true;  // the doorway runs along x (a door in a horizontal wall)
};

struct LevelLayout {
  std::string title;
  int cols = 0, rows = 0;
  std::vector<std::string> map;
  float crewmateSpeed = 1.5f;
  float cameraSize = 7.0f;  // half the view's height, in metres
  std::vector<std::string> crewmateColors;

  // Derived from the map.
  std::vector<TileRect> walls;   // merged runs of wall tiles
  std::vector<TileRect> floors;  // merged runs of walkable tiles (doors included)
  std::vector<eng::Vec3> tasks, crewmates, vents, keySpots;
  std::vector<DoorSpot> doors;
  eng::Vec3 player;

  // Centre of a tile in world space (y = 0).
  eng::Vec3 TileCenter(int col, int row) const;
  char At(int col, int row) const;
  bool Walkable(int col, int row) const;
};

inline constexpr int kMaxMapSide = 128;
inline constexpr int kMaxCrewmates = 64;

// Parses the level's JSON text. Returns nullopt with a reason when the text or
// the map is unusable (see above).
std::optional<LevelLayout> ParseLevelLayout(std::string_view text, std::string* error = nullptr);

// "Levels/Level_{n}", the resource of level n (1-based).
std::string LevelFile(int levelNumber);
// Reads and parses level n; nullopt with a reason when it is missing or unusable.
std::optional<LevelLayout> LoadLevelLayout(int levelNumber, std::string* error = nullptr);

}  // namespace game
