#include "engine/nav/internal/NavBuildInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// One tile holds the whole level; beyond this many cells the build would
// take seconds and most of the memory: such a map is refused.
constexpr long long kMaxCells = 16LL * 1024 * 1024;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Appends index triples (into the polygon, offset by `base`) whose normals
// point up as Recast wants them. False for outlines that are not simple
// polygons.
bool Triangulate(const NavPolygon& poly, int base, std::vector<int>& tris) {
  std::vector<Vec2> outline;
  outline.reserve(poly.size());
  for (const Vec3& p : poly) outline.push_back({p.x, p.z});
  std::vector<int> ccw;
  if (!EarClip(outline, ccw)) return false;
  // Counter-clockwise in (x, z) has a downward normal in Recast's terms.
  for (std::size_t i = 0; i + 2 < ccw.size(); i += 3)
    tris.insert(tris.end(), {base + ccw[i], base + ccw[i + 2], base + ccw[i + 1]});
  return true;
}

}  // namespace

void NavGridSize(const float* bmin, const float* bmax, float cellSize, int& width, int& height) {
  width = static_cast<int>((bmax[0] - bmin[0]) / cellSize + 0.5f);
  height = static_cast<int>((bmax[2] - bmin[2]) / cellSize + 0.5f);
}

std::optional<NavBuildInput> PrepareNavBuild(const std::vector<NavPolygon>& floors,
                                             const std::vector<NavObstacle>& obstacles,
                                             const NavBuildSettings& settings) {
  NavBuildInput in;
  const NavBuildSettings s = settings.Sanitized();
  in.settings = s;

  // Floor triangles and their bounds; broken floor polygons are skipped.
  bool any = false;
  for (std::size_t f = 0; f < floors.size(); ++f) {
    const NavPolygon& poly = floors[f];
    if (!std::all_of(poly.begin(), poly.end(), Finite)) {
      Log::Error("Navigation floor " + std::to_string(f) + " has points that are not numbers; skipped");
      continue;
    }
    const int base = static_cast<int>(in.verts.size() / 3);
    const std::size_t trisBefore = in.tris.size();
    if (!Triangulate(poly, base, in.tris)) {
      in.tris.resize(trisBefore);
      Log::Error("Navigation floor " + std::to_string(f) + " is not a simple polygon with an area; skipped");
      continue;
    }
    for (const Vec3& p : poly) {
      in.verts.insert(in.verts.end(), {p.x, p.y, p.z});
      if (!any) {
        in.bmin[0] = in.bmax[0] = p.x;
        in.bmin[1] = in.bmax[1] = p.y;
        in.bmin[2] = in.bmax[2] = p.z;
        any = true;
      }
      in.bmin[0] = std::min(in.bmin[0], p.x);
      in.bmin[1] = std::min(in.bmin[1], p.y);
      in.bmin[2] = std::min(in.bmin[2], p.z);
      in.bmax[0] = std::max(in.bmax[0], p.x);
      in.bmax[1] = std::max(in.bmax[1], p.y);
      in.bmax[2] = std::max(in.bmax[2], p.z);
    }
  }
  if (in.tris.empty()) {
    Log::Error("Navigation mesh not built: no walkable floor");
    return std::nullopt;
  }
  const float margin = s.cellSize * 2;
  in.bmin[0] -= margin;
  in.bmin[2] -= margin;
  in.bmax[0] += margin;
  in.bmax[2] += margin;
  in.bmin[1] -= 1.0f;
  in.bmax[1] += s.agentHeight + 1.0f;

  // The voxel grid over the bounds, with a margin; one tile at most.
  in.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  in.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  in.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  in.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  NavGridSize(in.bmin, in.bmax, s.cellSize, in.width, in.height);
  if (static_cast<long long>(in.width) * in.height > kMaxCells) {
    Log::Error("Navigation mesh not built: the map is too large for one tile (" + std::to_string(in.width) + " x " +
               std::to_string(in.height) + " cells)");
    return std::nullopt;
  }

  // The walls' footprints, turned about world up as a transform's yaw turns.
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const NavObstacle& o = obstacles[i];
    if (!Finite(o.center) || !Finite(o.size) || !std::isfinite(o.yawDegrees)) {
      Log::Error("Navigation obstacle " + std::to_string(i) + " has values that are not numbers; skipped");
      continue;
    }
    const float hx = std::abs(o.size.x) * 0.5f, hz = std::abs(o.size.z) * 0.5f;
    const float r = o.yawDegrees * kDeg2Rad;
    const float c = std::cos(r), sn = std::sin(r);
    const float local[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
    std::array<float, 12> corners;
    for (std::size_t k = 0; k < 4; ++k) {
      corners[k * 3 + 0] = o.center.x + local[k][0] * c + local[k][1] * sn;
      corners[k * 3 + 1] = o.center.y;
      corners[k * 3 + 2] = o.center.z - local[k][0] * sn + local[k][1] * c;
    }
    in.walls.push_back(corners);
  }
  return in;
}

}  // namespace eng
