#pragma once
// What a navigation mesh is built from, made ready for Recast: the floor
// outlines as upward-facing triangles with their bounds, the walls' footprints,
// and the build's numbers in cells. Both navigation backends build from this,
// so they refuse the same bad input with the same log lines.
#include <array>
#include <optional>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace eng {

struct NavBuildInput {
  NavBuildSettings settings;  // sanitized
  std::vector<float> verts;   // x, y, z
  std::vector<int> tris;      // index triples into verts, normals up
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  int width = 0;   // cells along x
  int height = 0;  // cells along z
  // Each wall's footprint: four corners (x, y, z) on the floor.
  std::vector<std::array<float, 12>> walls;

  // In cells, as Recast takes them.
  int walkableHeight = 0;
  int walkableClimb = 0;
  int walkableRadius = 0;
  int maxEdgeLen = 0;
  static constexpr float kWalkableSlopeAngle = 45;
  static constexpr float kMaxSimplificationError = 0.9f;
  static constexpr int kMinRegionArea = 8 * 8;
  static constexpr int kMergeRegionArea = 20 * 20;
  static constexpr int kMaxVertsPerPoly = 6;
};

// Nothing (and the reason logged) when no floor is usable or the map is too
// large for one tile; broken floors and walls are logged and skipped.
std::optional<NavBuildInput> PrepareNavBuild(const std::vector<NavPolygon>& floors,
                                             const std::vector<NavObstacle>& obstacles,
                                             const NavBuildSettings& settings);

// Recast's grid size over the bounds, in cells of `cellSize`.
void NavGridSize(const float* bmin, const float* bmax, float cellSize, int& width, int& height);

}  // namespace eng
