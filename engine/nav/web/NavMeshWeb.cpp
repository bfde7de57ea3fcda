// The browser build's navigation mesh: the same Detour tile as the desktop's,
// kept in the page's Recast/Detour module (NavPort.js) and asked through it.
// A level's baked tile loads as it is; a mesh built at load goes through the
// module's Recast with the desktop's steps and numbers (NavBuildInput).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/NavBuildInput.h"
#include "engine/nav/internal/NavTileCheck.h"
#include "engine/nav/web/NavPort.h"

namespace eng {

namespace {

// The most corners CalculatePath takes from one query; its stack buffer holds three floats for
// each, 768 in all.
constexpr int kMaxPathPolys = 256;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Owns one mesh handle, 0 for none. Free drops the handle, stats and tile but leaves settings, so
// settings() still answers after a Clear or a failed load.
struct NavMesh::Impl {
  int handle = 0;
  NavBuildSettings settings;
  NavBuildStats stats;
  std::string tile;

  ~Impl() { Free(); }
  // May run again on an empty mesh: zeroing the handle means a mesh is closed once, even when the
  // destructor follows a Clear.
  void Free() {
    if (handle) stw_navmesh_close(handle);
    handle = 0;
    stats = {};
    tile.clear();
  }

  // Call Free first: a live handle would be overwritten here without being closed. The bytes are
  // kept only once the module has opened them, so tile stays empty on failure.
  bool Start(std::string_view bytes, std::string* why) {
    handle = stw_navmesh_open(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    if (!handle) {
      if (why) *why = "loading the mesh failed";
      return false;
    }
    tile.assign(bytes);
    return true;
  }

  // The vertical extent is at least two agent heights, so a narrow search still finds a floor
  // above or below: height 2 with horizontal 0.01 gives 4. Callers treat a returned 0 as nothing
  // found.
  std::uint32_t Nearest(Vec3 p, float horizontal, float* out) const {
    const float center[3] = {p.x, p.y, p.z};
    const float extents[3] = {horizontal, std::max(settings.agentHeight * 2, horizontal), horizontal};
    return stw_navmesh_nearest(handle, center, extents, out);
  }
};

int NavWebHandle(const NavMesh& mesh) { return mesh.impl_->handle; }

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::valid() const { return impl_->handle != 0; }
const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }
const NavBuildStats& NavMesh::stats() const { return impl_->stats; }
// Detour's objects live in the page's module, out of reach of pointers here.
dtNavMesh* NavMesh::detourMesh() const { return nullptr; }
dtNavMeshQuery* NavMesh::query() const { return nullptr; }
bool NavMesh::LoadsTiles() { return true; }
const std::string& NavMesh::tile() const { return impl_->tile; }
void NavMesh::Clear() { impl_->Free(); }

// The old mesh goes before the new tile is checked, so a failure leaves no mesh rather than the
// former one. The sanitized settings are stored either way, since both the check and later
// searches read them.
bool NavMesh::LoadTile(std::string_view tile, const NavBuildSettings& settings, std::string* why) {
  impl_->Free();
  impl_->settings = settings.Sanitized();
  const std::string problem = NavTileProblem(tile, impl_->settings);
  if (!problem.empty()) {
    if (why) *why = problem;
    return false;
  }
  if (!impl_->Start(tile, why)) {
    impl_->Free();
    return false;
  }
  impl_->stats = NavTileStats(tile, impl_->settings.cellSize);
  return true;
}

// Prepares the input, has the module build a tile from it, then opens that tile just as LoadTile
// would. Any failure returns false with the mesh empty.
bool NavMesh::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                    const NavBuildSettings& requested) {
  impl_->Free();
  const std::optional<NavBuildInput> in = PrepareNavBuild(floors, obstacles, requested);
  // Stored before the early return, so settings() gives the requested values even when there was
  // nothing to build.
  impl_->settings = requested.Sanitized();
  if (!in) return false;
  const NavBuildSettings& s = in->settings;
  // The module gets these by position alone, whole numbers as floats too. The order must match the
  // module's and the same array in NavTileMesh::Build.
  const float numbers[22] = {s.cellSize,
                             s.cellHeight,
                             NavBuildInput::kWalkableSlopeAngle,
                             static_cast<float>(in->walkableHeight),
                             static_cast<float>(in->walkableClimb),
                             static_cast<float>(in->walkableRadius),
                             static_cast<float>(in->maxEdgeLen),
                             NavBuildInput::kMaxSimplificationError,
                             static_cast<float>(NavBuildInput::kMinRegionArea),
                             static_cast<float>(NavBuildInput::kMergeRegionArea),
                             static_cast<float>(NavBuildInput::kMaxVertsPerPoly),
                             static_cast<float>(in->width),
                             static_cast<float>(in->height),
                             in->bmin[0],
                             in->bmin[1],
                             in->bmin[2],
                             in->bmax[0],
                             in->bmax[1],
                             in->bmax[2],
                             s.agentHeight,
                             s.agentRadius,
                             s.agentMaxClimb};
  // Walls are flattened into one run of floats, with room reserved for 12 each; the call below is
  // given the number of walls, not of floats.
  std::vector<float> walls;
  walls.reserve(in->walls.size() * 12);
  for (const auto& w : in->walls) walls.insert(walls.end(), w.begin(), w.end());
  // Vertices and triangles are counted in threes: 12 floats in verts are 4 vertices.
  const int size = stw_navmesh_build(in->verts.data(), static_cast<int>(in->verts.size() / 3), in->tris.data(),
                                     static_cast<int>(in->tris.size() / 3), walls.data(),
                                     static_cast<int>(in->walls.size()), numbers);
  // A positive result is the tile's size in bytes. Of the others, -10 is no failed step but an
  // empty result, so it maps to null and gets its own message.
  if (size <= 0) {
    // The step numbers of the desktop's build.
    const char* step = size == -4    ? "rasterising the floor"
                       : size == -5  ? "the compact height field"
                       : size == -6  ? "keeping the agent radius"
                       : size == -7  ? "the regions"
                       : size == -8  ? "the polygons"
                       : size == -9  ? "packing the mesh"
                       : size == -10 ? nullptr
                                     : "the build";
    Log::Error(step ? std::string("Navigation mesh not built: ") + step + " failed"
                    : "Navigation mesh not built: nothing is walkable once walls and the agent radius are taken off");
    return false;
  }
  // The take call is given no length, so the buffer must already have the size the build returned.
  std::string tile(static_cast<std::size_t>(size), '\0');
  stw_navmesh_take(reinterpret_cast<unsigned char*>(tile.data()));
  std::string why;
  if (!impl_->Start(tile, &why)) {
    Log::Error("Navigation mesh not built: " + why);
    impl_->Free();
    return false;
  }
  impl_->stats = NavTileStats(tile, s.cellSize);
  // The grid size comes from the build input, so it is filled in after the tile's own stats are
  // assigned.
  impl_->stats.gridWidth = in->width;
  impl_->stats.gridHeight = in->height;
  return true;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (!valid() || !Finite(point) || !(maxDistance >= 0)) return std::nullopt;
  float out[3];
  // A distance of 0 would leave the search box without any width, so it is widened a little; the
  // check below still holds the result to maxDistance.
  if (!impl_->Nearest(point, std::max(maxDistance, 0.01f), out)) return std::nullopt;
  const float dx = out[0] - point.x, dz = out[2] - point.z;
  // The search box reaches past the circle: with maxDistance 1, a hit 0.9 off on both axes gives
  // 1.62 and is refused. Height is not counted, and the small term forgives rounding when
  // maxDistance is 0.
  if (dx * dx + dz * dz > maxDistance * maxDistance + 1e-6f) return std::nullopt;
  return Vec3{out[0], out[1], out[2]};
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* partial) const {
  corners.clear();
  if (partial) *partial = false;
  if (!valid() || !Finite(from) || !Finite(to)) return false;
  // An agent radius of 0.4 gives the minimum of 2, a radius of 1 gives 4.
  const float reach = std::max(2.0f, impl_->settings.agentRadius * 4);
  float start[3], end[3];
  const std::uint32_t startRef = impl_->Nearest(from, reach, start);
  const std::uint32_t endRef = startRef ? impl_->Nearest(to, reach, end) : 0;
  if (!startRef || !endRef) return false;
  float straight[kMaxPathPolys * 3];
  int cut = 0;
  const int count = stw_navmesh_path(impl_->handle, startRef, endRef, start, end, straight, kMaxPathPolys, &cut);
  // A partial path still returns true with its corners; callers that need the real end must look
  // at partial.
  if (partial) *partial = cut != 0;
  for (int i = 0; i < count; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return count > 0;
}

}  // namespace eng
