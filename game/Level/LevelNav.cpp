/*
 * Turns a layout into navigation input, and from that either bakes a mesh file or fills the
 * navigation system. Baking and loading both go through LevelNavInputOf and LevelNavKey, so the
 * two sides derive the key in the same way. LoadLevelNav tries the baked tile first and falls back
 * to a build when the file is absent or does not fit.
 */
#include "Level/LevelNav.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavigationSystem.h"

namespace game {

namespace {

using eng::Vec3;

Vec3 RectCenter(const LevelLayout& l, const TileRect& r) {
  // The mean of the first and last tile centres: 4 tiles from column 0 have their middle between
  // columns 1 and 2.
  const Vec3 a = l.TileCenter(r.col, r.row);
  const Vec3 b = l.TileCenter(r.col + r.cols - 1, r.row + r.rows - 1);
  return (a + b) * 0.5f;
}

}  // namespace

LevelNavInput LevelNavInputOf(const LevelLayout& l) {
  LevelNavInput in;
  for (const TileRect& r : l.floors) {
    const Vec3 c = RectCenter(l, r);
    // Half the size in tiles, so neighbouring floors meet exactly at tile edges.
    const float hx = static_cast<float>(r.cols) * 0.5f, hz = static_cast<float>(r.rows) * 0.5f;
    in.floors.push_back(
        {{c.x - hx, 0, c.z - hz}, {c.x + hx, 0, c.z - hz}, {c.x + hx, 0, c.z + hz}, {c.x - hx, 0, c.z + hz}});
  }
  for (const TileRect& r : l.walls)
    in.walls.push_back({RectCenter(l, r), {static_cast<float>(r.cols), 2, static_cast<float>(r.rows)}, 0});
  // Doors that never open are walls to the crew's route planning.
  for (const DoorSpot& d : l.doors)
    if (!d.canOpen) in.walls.push_back({l.TileCenter(d.col, d.row), {1, 2, 1}, 0});
  // One grid cell of clearance: wider would erode the one-tile doorways shut.
  in.settings.agentRadius = 0.25f;
  return in;
}

eng::NavBakedKey LevelNavKey(std::string_view levelText, const LevelNavInput& in) {
  return {eng::HashBytes(levelText), eng::NavInputHash(in.floors, in.walls, in.settings)};
}

std::string BakedNavFile(int levelNumber) { return LevelFile(levelNumber) + ".nav"; }

std::optional<std::string> BakeLevelNav(std::string_view levelText, std::string* error) {
  const auto layout = ParseLevelLayout(levelText, error);
  if (!layout) return std::nullopt;
  const LevelNavInput in = LevelNavInputOf(*layout);
  eng::NavMesh mesh;
  // An empty tile counts as a failure too, so no file is written without a mesh in it.
  if (!mesh.Build(in.floors, in.walls, in.settings) || mesh.tile().empty()) {
    if (error) *error = "no walkable floor can be built from its map";
    return std::nullopt;
  }
  return eng::WriteNavBaked(mesh.tile(), LevelNavKey(levelText, in));
}

bool LoadLevelNav(eng::NavigationSystem& nav, int levelNumber, std::string_view levelText, const LevelLayout& layout) {
  const LevelNavInput in = LevelNavInputOf(layout);
  if (eng::NavMesh::LoadsTiles()) {
    const std::string path = BakedNavFile(levelNumber);
    // The default reason stands if no file is read; otherwise the step that fails gets the string
    // to fill in.
    std::string why = "it is missing";
    if (const auto file = eng::Resources::LoadText(path)) {
      const std::string_view tile = eng::ReadNavBaked(*file, LevelNavKey(levelText, in), &why);
      if (!tile.empty() && nav.LoadTile(tile, in.settings, &why)) return true;
    }
    eng::Log::Info("Level " + std::to_string(levelNumber) + "'s walkable floor is built at load: its baked mesh \"" +
                   path + "\" is not used (" + why + ")");
  }
  return nav.Build(in.floors, in.walls, in.settings);
}

}  // namespace game
