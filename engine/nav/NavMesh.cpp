#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr int kMaxPathPolys = 256;
// One tile holds the whole level; beyond this many cells the build would
// take seconds and most of the memory: such a map is refused.
constexpr long long kMaxCells = 16LL * 1024 * 1024;
constexpr float kEpsilon = 1e-6f;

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

  ~Impl() { Free(); }
  void Free() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    stats = {};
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

void NavMesh::Clear() { impl_->Free(); }

bool NavMesh::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                    const NavBuildSettings& requested) {
  //
  // Step 1. Settings: values out of range fall back to the defaults.
  //
  impl_->Free();
  NavBuildSettings s = requested;
  auto sane = [](float v, float lo, float hi, float fallback) {
    return std::isfinite(v) && v >= lo ? std::min(v, hi) : fallback;
  };
  s.agentRadius = sane(s.agentRadius, 0, 10, 0.5f);
  s.agentHeight = sane(s.agentHeight, 0.1f, 100, 2.0f);
  s.agentMaxClimb = sane(s.agentMaxClimb, 0, 100, 0.4f);
  s.cellSize = sane(s.cellSize, 0.02f, 2, 0.25f);
  s.cellHeight = sane(s.cellHeight, 0.01f, 2, 0.1f);
  impl_->settings = s;

  //
  // Step 2. Floor triangles and their bounds; broken floor polygons are skipped.
  //
  std::vector<float> verts;
  std::vector<int> tris;
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  bool any = false;
  for (std::size_t f = 0; f < floors.size(); ++f) {
    const NavPolygon& poly = floors[f];
    if (!std::all_of(poly.begin(), poly.end(), Finite)) {
      Log::Error("Navigation floor " + std::to_string(f) + " has points that are not numbers; skipped");
      continue;
    }
    const int base = static_cast<int>(verts.size() / 3);
    const std::size_t trisBefore = tris.size();
    if (!Triangulate(poly, base, tris)) {
      tris.resize(trisBefore);
      Log::Error("Navigation floor " + std::to_string(f) + " is not a simple polygon with an area; skipped");
      continue;
    }
    for (const Vec3& p : poly) {
      verts.insert(verts.end(), {p.x, p.y, p.z});
      if (!any) {
        bmin[0] = bmax[0] = p.x;
        bmin[1] = bmax[1] = p.y;
        bmin[2] = bmax[2] = p.z;
        any = true;
      }
      bmin[0] = std::min(bmin[0], p.x);
      bmin[1] = std::min(bmin[1], p.y);
      bmin[2] = std::min(bmin[2], p.z);
      bmax[0] = std::max(bmax[0], p.x);
      bmax[1] = std::max(bmax[1], p.y);
      bmax[2] = std::max(bmax[2], p.z);
    }
  }
  if (tris.empty()) {
    Log::Error("Navigation mesh not built: no walkable floor");
    return false;
  }
  const float margin = s.cellSize * 2;
  bmin[0] -= margin;
  bmin[2] -= margin;
  bmax[0] += margin;
  bmax[2] += margin;
  bmin[1] -= 1.0f;
  bmax[1] += s.agentHeight + 1.0f;

  //
  // Step 3. The voxel grid over the bounds, with a margin; one tile at most.
  //
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = 45;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 0.9f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells) {
    Log::Error("Navigation mesh not built: the map is too large for one tile (" + std::to_string(cfg.width) + " x " +
               std::to_string(cfg.height) + " cells)");
    return false;
  }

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
    float corners[12];
    for (int k = 0; k < 4; ++k) {
      // Turned about world up as a transform's yaw turns.
      corners[k * 3 + 0] = o.center.x + local[k][0] * c + local[k][1] * sn;
      corners[k * 3 + 1] = o.center.y;
      corners[k * 3 + 2] = o.center.z - local[k][0] * sn + local[k][1] * c;
    }
    rcMarkConvexPolyArea(&ctx, corners, 4, cfg.bmin[1], cfg.bmax[1], RC_NULL_AREA, *chf);
  }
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
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    if (mesh) {
      dtFreeNavMesh(mesh);
    } else {
      dtFree(data);
    }
    return fail("loading the mesh");
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, 2048))) {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return fail("the path finder");
  }
  impl_->mesh = mesh;
  impl_->query = query;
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
