#pragma once
// The walkable surface of a level, built from its floor outlines and its
// walls when the level loads. Units are metres; the floor is the x–z plane.
//
// Walls are columns: an obstacle box blocks the floor under its footprint
// whatever its height, and the walkable area keeps `agentRadius` away from
// walls and from the floor's edges, so paths never brush a wall.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace eng {

class NavTileMesh;

// One walkable floor outline, its points in order (either winding), the
// polygon simple (not self-crossing). y is the floor's height at each point.
using NavPolygon = std::vector<Vec3>;

// A wall or any solid thing standing on the floor.
struct NavObstacle {
  Vec3 center;
  Vec3 size{1, 1, 1};
  float yawDegrees = 0;  // rotation about world up
};

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;  // steps an agent walks up
  float cellSize = 0.25f;      // horizontal resolution (build time grows with its inverse square)
  float cellHeight = 0.1f;     // vertical resolution

  // A copy with every value out of range (or not a number) back at its
  // default and every value above its limit at the limit; both backends
  // build from this.
  NavBuildSettings Sanitized() const {
    auto sane = [](float v, float lo, float hi, float fallback) {
      return std::isfinite(v) && v >= lo ? std::min(v, hi) : fallback;
    };
    NavBuildSettings s = *this;
    s.agentRadius = sane(agentRadius, 0, 10, 0.5f);
    s.agentHeight = sane(agentHeight, 0.1f, 100, 2.0f);
    s.agentMaxClimb = sane(agentMaxClimb, 0, 100, 0.4f);
    s.cellSize = sane(cellSize, 0.02f, 2, 0.25f);
    s.cellHeight = sane(cellHeight, 0.01f, 2, 0.1f);
    return s;
  }
};

struct NavBuildStats {
  int polygons = 0;
  int vertices = 0;
  int gridWidth = 0;
  int gridHeight = 0;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Replaces the mesh. Bad input (no floor, degenerate outlines, values that
  // are not numbers, a map too large for one tile) is logged and leaves the
  // mesh empty; the return value says whether a mesh was built.
  bool Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
             const NavBuildSettings& settings = {});
  void Clear();

  // A mesh kept in content instead of built at load: the Detour tile of the
  // last Build as it came from the builder, and a mesh made from such a tile.
  // LoadTile checks the tile's layout against its counts and refuses (mesh
  // empty, false) one that is cut short or does not add up; `settings` are
  // those the tile was built with. Both builds load tiles (LoadsTiles).
  static bool LoadsTiles();
  const std::string& tile() const;
  bool LoadTile(std::string_view tile, const NavBuildSettings& settings, std::string* why = nullptr);

  bool valid() const;
  const NavBuildSettings& settings() const;
  const NavBuildStats& stats() const;

  // The closest point of the mesh within `maxDistance` (horizontally; a few
  // agent heights vertically), if any.
  std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance) const;
  // The corners of the shortest walk from `from` to `to`, both ends
  // included. False when either end is off the mesh or nothing connects
  // them; a walk that ends as close as it can get is returned as partial.
  bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* partial = nullptr) const;

  // For the navigation system's crowd: Detour's own objects (the desktop's
  // only), and the mesh as the crowd's backend holds it.
  dtNavMesh* detourMesh() const;
  dtNavMeshQuery* query() const;
  const NavTileMesh& tileMesh() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
