/*
 * Builds a navigation mesh as one packed Detour tile and answers nearest-point and path queries on
 * a tile that has been opened. Build runs the Recast steps on prepared triangles and wall
 * footprints, keeps nothing in the object and returns the tile's bytes, or an empty string on
 * failure. Open copies such bytes into a Detour mesh and a query, which Impl holds until Close.
 * Nearest and Path use the query without checking it, so Open must have succeeded first.
 */
#include "engine/nav/internal/NavTileMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Sizes the polygon array on Path's stack, so Path must cap the caller's limit to it.
constexpr int kMaxPathPolys = 256;

// Recast objects must go back through their own free functions, not delete. With these deleters
// each early return in Build releases whatever was allocated so far.
struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

}  // namespace

struct NavTileMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
};

NavTileMesh::NavTileMesh() : impl_(std::make_unique<Impl>()) {}
NavTileMesh::~NavTileMesh() { Close(); }

bool NavTileMesh::open() const { return impl_->query != nullptr; }
dtNavMesh* NavTileMesh::detourMesh() const { return impl_->mesh; }
dtNavMeshQuery* NavTileMesh::query() const { return impl_->query; }

// Detour's free functions accept null, so this also works before the first Open. The query goes
// first because it refers to the mesh, and nulling both makes a second call harmless and open()
// false.
void NavTileMesh::Close() {
  dtFreeNavMeshQuery(impl_->query);
  dtFreeNavMesh(impl_->mesh);
  impl_->query = nullptr;
  impl_->mesh = nullptr;
}

// The previous mesh is gone even when the new tile is refused. The new mesh and query stay in
// locals until both work, so a failure leaves the object closed, never half open.
bool NavTileMesh::Open(std::string_view tile, std::string* why) {
  Close();
  const int size = static_cast<int>(tile.size());
  // The buffer has to come from dtAlloc, because DT_TILE_FREE_DATA lets the mesh release it with
  // dtFree once it holds the tile. Copying also lets the caller drop its bytes after this call.
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (!data) {
    if (why) *why = "no memory for the mesh";
    return false;
  }
  std::memcpy(data, tile.data(), tile.size());
  dtNavMesh* m = dtAllocNavMesh();
  if (!m || dtStatusFailed(m->init(data, size, DT_TILE_FREE_DATA))) {
    if (m) {
      dtFreeNavMesh(m);
    } else {
      dtFree(data);
    }
    if (why) *why = "loading the mesh failed";
    return false;
  }
  dtNavMeshQuery* q = dtAllocNavMeshQuery();
  // 2048 is the size of the query's pool of search nodes. A search that uses them all up ends with
  // the best path found so far.
  if (!q || dtStatusFailed(q->init(m, 2048))) {
    dtFreeNavMeshQuery(q);
    dtFreeNavMesh(m);
    if (why) *why = "the path finder failed";
    return false;
  }
  impl_->mesh = m;
  impl_->query = q;
  return true;
}

// Returns 0 both when the query fails and when no polygon touches the box, so `out` counts only
// with a nonzero result. The extents are half sizes: 2 searches 2 to either side of the centre.
std::uint32_t NavTileMesh::Nearest(const float* center, const float* extents, float* out) const {
  dtPolyRef ref = 0;
  if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, out))) return 0;
  return ref;
}

// First finds the corridor of polygons from start to end, then pulls a string through it to get
// the corners. Returns the number of corners, three floats each in `out`, or 0 without a corridor.
// `partial` is only ever set to true, so the caller clears it beforehand.
int NavTileMesh::Path(std::uint32_t startRef, std::uint32_t endRef, const float* start, const float* end, float* out,
                      int most, bool* partial) const {
  dtPolyRef polys[kMaxPathPolys];
  // One limit serves both the polygons and the corners: asking for 1000 gives at most 256 of
  // either.
  most = std::min(most, kMaxPathPolys);
  int npolys = 0;
  impl_->query->findPath(startRef, endRef, start, end, &impl_->filter, polys, &npolys, most);
  if (npolys == 0) return 0;
  float to[3] = {end[0], end[1], end[2]};
  // When the end cannot be reached, the corridor stops at the polygon that came closest. The goal
  // is moved onto that polygon so that the last corner lies inside the corridor.
  if (polys[npolys - 1] != endRef) {
    if (partial) *partial = true;
    float clamped[3];
    if (dtStatusSucceed(impl_->query->closestPointOnPoly(polys[npolys - 1], to, clamped, nullptr)))
      rcVcopy(to, clamped);
  }
  int count = 0;
  impl_->query->findStraightPath(start, to, polys, npolys, out, nullptr, nullptr, &count, most);
  return count;
}

std::string NavTileMesh::Build(const NavBuildInput& in, NavBuildStats& stats) {
  const NavBuildSettings& s = in.settings;
  // Recast takes the agent's sizes in cells. With cells of 0.25, a height of 2 becomes 8, a radius
  // of 0.5 becomes 2 and a climb of 0.9 becomes 3: height and radius were rounded up and climb
  // down, so the mesh never promises more room than the agent needs.
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = NavBuildInput::kWalkableSlopeAngle;
  cfg.walkableHeight = in.walkableHeight;
  cfg.walkableClimb = in.walkableClimb;
  cfg.walkableRadius = in.walkableRadius;
  cfg.maxEdgeLen = in.maxEdgeLen;
  cfg.maxSimplificationError = NavBuildInput::kMaxSimplificationError;
  cfg.minRegionArea = NavBuildInput::kMinRegionArea;
  cfg.mergeRegionArea = NavBuildInput::kMergeRegionArea;
  cfg.maxVertsPerPoly = NavBuildInput::kMaxVertsPerPoly;
  rcVcopy(cfg.bmin, in.bmin);
  rcVcopy(cfg.bmax, in.bmax);
  cfg.width = in.width;
  cfg.height = in.height;
  const std::vector<float>& verts = in.verts;
  const std::vector<int>& tris = in.tris;

  //
  // Step 4. Rasterise the floor into a height field.
  //
  rcContext ctx(false);
  auto fail = [&](const char* step) {
    Log::Error(std::string("Navigation mesh not built: ") + step + " failed");
    return std::string();
  };
  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the height field");
  const int ntris = static_cast<int>(tris.size() / 3);
  const int nverts = static_cast<int>(verts.size() / 3);
  // Zero marks a triangle as not walkable. The next call raises only those whose normal points up
  // within the slope limit, so the triangles' winding matters.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
    return fail("rasterising the floor");

  //
  // Step 5. Compact the height field to its walkable spans.
  //
  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("the compact height field");
  // The compact field holds all that later steps need, so the larger one is released early.
  solid.reset();

  //
  // Step 6. Walls cut the floor, then the agent radius is taken off.
  //
  // Walls cut the floor before the agent radius is taken off, so agents
  // keep their radius from walls as well as from the floor's edges.
  for (const auto& wall : in.walls)
    rcMarkConvexPolyArea(&ctx, wall.data(), 4, cfg.bmin[1], cfg.bmax[1], RC_NULL_AREA, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("keeping the agent radius");
  //
  // Step 7. Partition the walkable area into regions.
  //
  // Monotone regions: a third faster than watershed ones, and the level's
  // straight walls leave them little to spoil.
  if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("the regions");

  //
  // Step 8. Trace the region contours and build the polygon mesh from them.
  //
  std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("the contours");
  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("the polygons");
  // Packing would refuse an empty mesh too, but without naming the cause.
  if (pmesh->npolys == 0) {
    Log::Error("Navigation mesh not built: nothing is walkable once walls and the agent radius are taken off");
    return {};
  }
  // The default query filter refuses flag 0.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

  //
  // Step 9. Pack the polygons for Detour.
  //
  dtNavMeshCreateParams params{};
  // The detail mesh stays null, so Detour triangulates the polygons itself.
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  // Unlike the cell counts given to Recast, Detour wants these three in world units.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("packing the mesh");
  // The tile is binary and may contain zero bytes, hence the explicit length.
  std::string tile(reinterpret_cast<const char*>(data), static_cast<std::size_t>(dataSize));
  dtFree(data);
  stats = {pmesh->npolys, pmesh->nverts, cfg.width, cfg.height};
  return tile;
}

}  // namespace eng
