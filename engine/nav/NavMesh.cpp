/*
 * Builds or loads a single-tile navigation mesh and answers nearest-point and path queries on it.
 * Building turns floors and obstacles into tile bytes, while loading takes ready bytes and checks
 * them first; both then open the mesh through the same step, which also keeps a copy of the bytes.
 * Either one drops the previous mesh before it starts, so a failure leaves the mesh empty rather
 * than the old one in place. Queries need an open mesh and finite points, and otherwise report no
 * result.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/internal/NavBuildInput.h"
#include "engine/nav/internal/NavTileCheck.h"
#include "engine/nav/internal/NavTileMesh.h"

namespace eng {

namespace {

// Caps the corners of one path and sizes the stack buffer that receives them at three floats each,
// so 256 corners take 768 floats.
constexpr int kMaxPathPolys = 256;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

struct NavMesh::Impl {
  NavTileMesh mesh;
  NavBuildSettings settings;
  NavBuildStats stats;
  std::string tile;  // the mesh's tile as the builder made it, before Detour linked it

  // Leaves the settings alone; stats go back to zero and the tile to empty along with the mesh.
  void Free() {
    mesh.Close();
    stats = {};
    tile.clear();
  }

  // Takes the tile's bytes into a mesh and its path finder.
  bool Start(std::string_view bytes, std::string* why) {
    if (!mesh.Open(bytes, why)) return false;
    tile.assign(bytes);
    return true;
  }

  // The vertical extent is at least twice the agent's height, so a small horizontal search still
  // finds floor above or below: height 2 and horizontal 0.5 give 0.5, 4, 0.5. A result of 0 means
  // nothing was found.
  std::uint32_t Nearest(Vec3 p, float horizontal, float* out) const {
    const float center[3] = {p.x, p.y, p.z};
    const float extents[3] = {horizontal, std::max(settings.agentHeight * 2, horizontal), horizontal};
    return mesh.Nearest(center, extents, out);
  }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::valid() const { return impl_->mesh.open(); }
const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }
const NavBuildStats& NavMesh::stats() const { return impl_->stats; }
dtNavMesh* NavMesh::detourMesh() const { return impl_->mesh.detourMesh(); }
dtNavMeshQuery* NavMesh::query() const { return impl_->mesh.query(); }
const NavTileMesh& NavMesh::tileMesh() const { return impl_->mesh; }
bool NavMesh::LoadsTiles() { return true; }
const std::string& NavMesh::tile() const { return impl_->tile; }

bool NavMesh::LoadTile(std::string_view tile, const NavBuildSettings& settings, std::string* why) {
  impl_->Free();
  impl_->settings = settings.Sanitized();
  // The settings are already replaced here, so a refused tile still changes what settings()
  // returns.
  const std::string problem = NavTileProblem(tile, impl_->settings);
  if (!problem.empty()) {
    if (why) *why = problem;
    return false;
  }
  if (!impl_->Start(tile, why)) {
    impl_->Free();
    return false;
  }
  // No builder ran to fill the stats, so they are worked out from the tile and the cell size.
  impl_->stats = NavTileStats(tile, impl_->settings.cellSize);
  return true;
}

void NavMesh::Clear() { impl_->Free(); }

bool NavMesh::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                    const NavBuildSettings& requested) {
  // Settings (out of range back at the defaults), the floor's triangles and
  // bounds (broken floors skipped) and the grid in cells; then Recast's steps.
  impl_->Free();
  const std::optional<NavBuildInput> in = PrepareNavBuild(floors, obstacles, requested);
  impl_->settings = requested.Sanitized();
  if (!in) return false;
  NavBuildStats stats;
  const std::string tile = NavTileMesh::Build(*in, stats);
  if (tile.empty()) return false;
  std::string why;
  if (!impl_->Start(tile, &why)) {
    Log::Error("Navigation mesh not built: " + why);
    impl_->Free();
    return false;
  }
  impl_->stats = stats;
  return true;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
  if (!valid() || !Finite(point) || !(maxDistance >= 0)) return std::nullopt;
  float out[3];
  // The floor of 0.01 keeps the search box from having no width when maxDistance is 0.
  if (!impl_->Nearest(point, std::max(maxDistance, 0.01f), out)) return std::nullopt;
  const float dx = out[0] - point.x, dz = out[2] - point.z;
  // The search covers a box, but the limit is a circle: with maxDistance 1, a hit 0.9 away on both
  // x and z gives 1.62 against 1 and is refused. The small margin absorbs rounding.
  if (dx * dx + dz * dz > maxDistance * maxDistance + 1e-6f) return std::nullopt;
  return Vec3{out[0], out[1], out[2]};
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* partial) const {
  corners.clear();
  if (partial) *partial = false;
  if (!valid() || !Finite(from) || !Finite(to)) return false;
  // Ends may lie a little off the mesh: radius 0.5 gives a reach of 2, radius 1 gives 4.
  const float reach = std::max(2.0f, impl_->settings.agentRadius * 4);
  float start[3], end[3];
  const std::uint32_t startRef = impl_->Nearest(from, reach, start);
  const std::uint32_t endRef = impl_->Nearest(to, reach, end);
  if (!startRef || !endRef) return false;
  float straight[kMaxPathPolys * 3];
  const int count = impl_->mesh.Path(startRef, endRef, start, end, straight, kMaxPathPolys, partial);
  for (int i = 0; i < count; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return count > 0;
}

}  // namespace eng
