#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/internal/NavBuildInput.h"
#include "engine/nav/internal/NavTileCheck.h"

namespace eng {

namespace {

constexpr int kMaxPathPolys = 256;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  NavBuildSettings settings;
  NavBuildStats stats;
  std::string tile;  // the mesh's tile as the builder made it, before Detour linked it

  ~Impl() { Free(); }
  void Free() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    stats = {};
    tile.clear();
  }

  // Takes the tile's bytes into a mesh and its path finder.
  bool Start(const unsigned char* bytes, int size, std::string* why) {
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) {
      if (why) *why = "no memory for the mesh";
      return false;
    }
    std::memcpy(data, bytes, static_cast<std::size_t>(size));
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
    if (!q || dtStatusFailed(q->init(m, 2048))) {
      dtFreeNavMeshQuery(q);
      dtFreeNavMesh(m);
      if (why) *why = "the path finder failed";
      return false;
    }
    mesh = m;
    query = q;
    tile.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    return true;
  }

  bool Nearest(Vec3 p, float horizontal, dtPolyRef& ref, float* out) const {
    const float center[3] = {p.x, p.y, p.z};
    const float extents[3] = {horizontal, std::max(settings.agentHeight * 2, horizontal), horizontal};
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, out))) return false;
    return ref != 0;
  }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::valid() const { return impl_->query != nullptr; }
const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }
const NavBuildStats& NavMesh::stats() const { return impl_->stats; }
dtNavMesh* NavMesh::detourMesh() const { return impl_->mesh; }
dtNavMeshQuery* NavMesh::query() const { return impl_->query; }
bool NavMesh::LoadsTiles() { return true; }
const std::string& NavMesh::tile() const { return impl_->tile; }

bool NavMesh::LoadTile(std::string_view tile, const NavBuildSettings& settings, std::string* why) {
  impl_->Free();
  impl_->settings = settings.Sanitized();
  const std::string problem = NavTileProblem(tile, impl_->settings);
  if (!problem.empty()) {
    if (why) *why = problem;
    return false;
  }
  if (!impl_->Start(reinterpret_cast<const unsigned char*>(tile.data()), static_cast<int>(tile.size()), why)) {
    impl_->Free();
    return false;
  }
  impl_->stats = NavTileStats(tile, impl_->settings.cellSize);
  return true;
}

void NavMesh::Clear() { impl_->Free(); }

bool NavMesh::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                    const NavBuildSettings& requested) {
  //
  // Steps 1-3. Settings (out of range back at the defaults), the floor's
  // triangles and bounds (broken floors skipped), the grid in cells.
  //
  impl_->Free();
  const std::optional<NavBuildInput> in = PrepareNavBuild(floors, obstacles, requested);
  impl_->settings = requested.Sanitized();
  if (!in) return false;
  const NavBuildSettings& s = in->settings;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = NavBuildInput::kWalkableSlopeAngle;
  cfg.walkableHeight = in->walkableHeight;
  cfg.walkableClimb = in->walkableClimb;
  cfg.walkableRadius = in->walkableRadius;
  cfg.maxEdgeLen = in->maxEdgeLen;
  cfg.maxSimplificationError = NavBuildInput::kMaxSimplificationError;
  cfg.minRegionArea = NavBuildInput::kMinRegionArea;
  cfg.mergeRegionArea = NavBuildInput::kMergeRegionArea;
  cfg.maxVertsPerPoly = NavBuildInput::kMaxVertsPerPoly;
  rcVcopy(cfg.bmin, in->bmin);
  rcVcopy(cfg.bmax, in->bmax);
  cfg.width = in->width;
  cfg.height = in->height;
  const std::vector<float>& verts = in->verts;
  const std::vector<int>& tris = in->tris;

  //
  // Step 4. Rasterise the floor into a height field.
  //
  rcContext ctx(false);
  auto fail = [&](const char* step) {
    Log::Error(std::string("Navigation mesh not built: ") + step + " failed");
    return false;
  };
  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the height field");
  const int ntris = static_cast<int>(tris.size() / 3);
  const int nverts = static_cast<int>(verts.size() / 3);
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
  solid.reset();

  //
  // Step 6. Walls cut the floor, then the agent radius is taken off.
  //
  // Walls cut the floor before the agent radius is taken off, so agents
  // keep their radius from walls as well as from the floor's edges.
  for (const auto& wall : in->walls)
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
  if (pmesh->npolys == 0) {
    Log::Error("Navigation mesh not built: nothing is walkable once walls and the agent radius are taken off");
    return false;
  }
  // The default query filter refuses flag 0.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

  //
  // Step 9. Pack the polygons for Detour, load the mesh and make its path finder.
  //
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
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
  std::string why;
  const bool started = impl_->Start(data, dataSize, &why);
  dtFree(data);
  if (!started) {
    Log::Error("Navigation mesh not built: " + why);
    return false;
  }
  impl_->stats = {pmesh->npolys, pmesh->nverts, cfg.width, cfg.height};
  return true;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
  if (!valid() || !Finite(point) || !(maxDistance >= 0)) return std::nullopt;
  dtPolyRef ref = 0;
  float out[3];
  if (!impl_->Nearest(point, std::max(maxDistance, 0.01f), ref, out)) return std::nullopt;
  const float dx = out[0] - point.x, dz = out[2] - point.z;
  if (dx * dx + dz * dz > maxDistance * maxDistance + 1e-6f) return std::nullopt;
  return Vec3{out[0], out[1], out[2]};
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* partial) const {
  corners.clear();
  if (partial) *partial = false;
  if (!valid() || !Finite(from) || !Finite(to)) return false;
  const float reach = std::max(2.0f, impl_->settings.agentRadius * 4);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (!impl_->Nearest(from, reach, startRef, start) || !impl_->Nearest(to, reach, endRef, end)) return false;
  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  impl_->query->findPath(startRef, endRef, start, end, &impl_->filter, polys, &npolys, kMaxPathPolys);
  if (npolys == 0) return false;
  if (polys[npolys - 1] != endRef) {
    if (partial) *partial = true;
    float clamped[3];
    if (dtStatusSucceed(impl_->query->closestPointOnPoly(polys[npolys - 1], end, clamped, nullptr)))
      rcVcopy(end, clamped);
  }
  float straight[kMaxPathPolys * 3];
  int count = 0;
  impl_->query->findStraightPath(start, end, polys, npolys, straight, nullptr, nullptr, &count, kMaxPathPolys);
  for (int i = 0; i < count; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return count > 0;
}

}  // namespace eng
