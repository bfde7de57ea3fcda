// The browser build's tile mesh: the same Detour tile as the desktop's, kept
// in the page's Recast/Detour module (NavPort.js) and asked through it by
// its handle. A tile built at load goes through the module's Recast with the
// desktop's steps and numbers (NavBuildInput).
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/internal/NavTileCheck.h"
#include "engine/nav/internal/NavTileMesh.h"
#include "engine/nav/web/NavPort.h"

namespace eng {

// Holds the handle but does not close it; NavTileMesh does that in Close.
struct NavTileMesh::Impl {
  int handle = 0;
};

int NavWebHandle(const NavTileMesh& mesh) { return mesh.impl().handle; }

NavTileMesh::NavTileMesh() : impl_(std::make_unique<Impl>()) {}
// Impl has no destructor of its own, so without this Close the module would keep the mesh.
NavTileMesh::~NavTileMesh() { Close(); }

bool NavTileMesh::open() const { return impl_->handle != 0; }
// Detour's objects live in the page's module, out of reach of pointers here.
dtNavMesh* NavTileMesh::detourMesh() const { return nullptr; }
dtNavMeshQuery* NavTileMesh::query() const { return nullptr; }

// Zeroing the handle lets Close run again, as it does when the destructor follows an explicit
// call.
void NavTileMesh::Close() {
  if (impl_->handle) stw_navmesh_close(impl_->handle);
  impl_->handle = 0;
}

// Closes the former mesh first, so a failed open leaves nothing open. The bytes are not kept here;
// whoever needs them later must hold on to them.
bool NavTileMesh::Open(std::string_view tile, std::string* why) {
  Close();
  impl_->handle = stw_navmesh_open(reinterpret_cast<const unsigned char*>(tile.data()), static_cast<int>(tile.size()));
  if (impl_->handle) return true;
  if (why) *why = "loading the mesh failed";
  return false;
}

std::uint32_t NavTileMesh::Nearest(const float* center, const float* extents, float* out) const {
  return stw_navmesh_nearest(impl_->handle, center, extents, out);
}

// Sets partial to true when the path is cut but does not reset it, so the caller must clear it
// beforehand. The buffer out needs three floats for each of the most corners.
int NavTileMesh::Path(std::uint32_t startRef, std::uint32_t endRef, const float* start, const float* end, float* out,
                      int most, bool* partial) const {
  int cut = 0;
  const int count = stw_navmesh_path(impl_->handle, startRef, endRef, start, end, out, most, &cut);
  if (partial && cut) *partial = true;
  return count;
}

// Returns the tile's bytes, or an empty string after logging the failure, and then leaves stats
// untouched. It does not open the tile: the handle stays as it was until Open is called.
std::string NavTileMesh::Build(const NavBuildInput& in, NavBuildStats& stats) {
  const NavBuildSettings& s = in.settings;
  // Read by position in the module, so the order must stay the same as in NavMesh::Build; whole
  // numbers travel as floats.
  const float numbers[22] = {s.cellSize,
                             s.cellHeight,
                             NavBuildInput::kWalkableSlopeAngle,
                             static_cast<float>(in.walkableHeight),
                             static_cast<float>(in.walkableClimb),
                             static_cast<float>(in.walkableRadius),
                             static_cast<float>(in.maxEdgeLen),
                             NavBuildInput::kMaxSimplificationError,
                             static_cast<float>(NavBuildInput::kMinRegionArea),
                             static_cast<float>(NavBuildInput::kMergeRegionArea),
                             static_cast<float>(NavBuildInput::kMaxVertsPerPoly),
                             static_cast<float>(in.width),
                             static_cast<float>(in.height),
                             in.bmin[0],
                             in.bmin[1],
                             in.bmin[2],
                             in.bmax[0],
                             in.bmax[1],
                             in.bmax[2],
                             s.agentHeight,
                             s.agentRadius,
                             s.agentMaxClimb};
  // One flat run of floats with room for 12 a wall; the count passed on is that of walls.
  std::vector<float> walls;
  walls.reserve(in.walls.size() * 12);
  for (const auto& w : in.walls) walls.insert(walls.end(), w.begin(), w.end());
  const int size =
      stw_navmesh_build(in.verts.data(), static_cast<int>(in.verts.size() / 3), in.tris.data(),
                        static_cast<int>(in.tris.size() / 3), walls.data(), static_cast<int>(in.walls.size()), numbers);
  // Zero or less means no tile. Code -10 stands apart from the failed steps: nothing walkable was
  // left, so step is null and the other message is logged.
  if (size <= 0) {
    // By the steps of the desktop's build.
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
    return {};
  }
  // The buffer is sized from the build's result, because the take call is not told how much room
  // there is.
  std::string tile(static_cast<std::size_t>(size), '\0');
  stw_navmesh_take(reinterpret_cast<unsigned char*>(tile.data()));
  stats = NavTileStats(tile, s.cellSize);
  // Set after the assignment above, which would otherwise overwrite them.
  stats.gridWidth = in.width;
  stats.gridHeight = in.height;
  return tile;
}

}  // namespace eng
