#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

long long Align4(long long n) { return (n + 3) & ~3LL; }

// Why a tile's bytes cannot be a mesh, or empty when their layout matches
// the counts in their header as the builder lays them out. Detour trusts
// those counts, so a tile cut short or with a wrong count would have it
// read past the end.
std::string TileProblem(std::string_view tile, const NavBuildSettings& s) {
  if (tile.size() < sizeof(dtMeshHeader)) return "it is shorter than a tile's header";
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "it is not a Detour tile of this version";
  // The numbers the builder writes from the settings, exactly.
  if (h.walkableHeight != s.agentHeight || h.walkableRadius != s.agentRadius || h.walkableClimb != s.agentMaxClimb ||
      h.bvQuantFactor != 1.0f / s.cellSize)
    return "it was built with other settings";
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(h.bmin[k]) || !std::isfinite(h.bmax[k]) || !(h.bmin[k] <= h.bmax[k]))
      return "its bounds are not numbers";
  // Detour keeps its search tree's boxes in 16-bit cells.
  for (int k = 0; k < 3; ++k)
    if ((h.bmax[k] - h.bmin[k]) * h.bvQuantFactor >= 65535.0f) return "its bounds are too wide";
  const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return "its counts are out of range";
  if (h.polyCount == 0 || h.vertCount == 0) return "it has no polygons";
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return "its polygon counts do not add up";
  const long long size = Align4(sizeof(dtMeshHeader)) + Align4(12LL * h.vertCount) +
                         Align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount) +
                         Align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount) +
                         Align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                         Align4(12LL * h.detailVertCount) + Align4(4LL * h.detailTriCount) +
                         Align4(static_cast<long long>(sizeof(dtBVNode)) * h.bvNodeCount) +
                         Align4(static_cast<long long>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
  if (static_cast<long long>(tile.size()) != size) return "its size does not match its counts";
  if (h.detailMeshCount != h.polyCount) return "its detail meshes do not match its polygons";
  // Every vertex a number; every polygon's corners and neighbours, and every
  // detail mesh's range and triangles, inside the tile.
  auto finite = [](const char* at, int floats) {
    for (int i = 0; i < floats; ++i) {
      float v;
      std::memcpy(&v, at + 4 * i, 4);
      if (!std::isfinite(v)) return false;
    }
    return true;
  };
  const char* p = tile.data() + Align4(sizeof(dtMeshHeader));
  if (!finite(p, 3 * h.vertCount)) return "a vertex is not a number";
  p += Align4(12LL * h.vertCount);
  const char* polys = p;
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly poly;
    std::memcpy(&poly, p + sizeof(dtPoly) * i, sizeof poly);
    if (poly.getType() != DT_POLYTYPE_GROUND) return "a polygon is not floor";
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return "a polygon has a wrong number of corners";
    for (int k = 0; k < poly.vertCount; ++k) {
      if (poly.verts[k] >= h.vertCount) return "a polygon's corner is outside the tile";
      const unsigned short n = poly.neis[k];
      if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount) return "a polygon's neighbour is outside the tile";
    }
  }
  p += Align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount) +
       Align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount);
  const char* details = p;
  const char* detailVerts = details + Align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount);
  const char* detailTris = detailVerts + Align4(12LL * h.detailVertCount);
  if (!finite(detailVerts, 3 * h.detailVertCount)) return "a detail vertex is not a number";
  for (int i = 0; i < h.detailMeshCount; ++i) {
    dtPolyDetail d;
    std::memcpy(&d, details + sizeof(dtPolyDetail) * i, sizeof d);
    if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
        static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount)
      return "a polygon's detail is outside the tile";
    dtPoly poly;
    std::memcpy(&poly, polys + sizeof(dtPoly) * i, sizeof poly);
    const int corners = poly.vertCount + d.vertCount;
    for (unsigned t = 0; t < d.triCount; ++t)
      for (int k = 0; k < 3; ++k)
        if (static_cast<unsigned char>(detailTris[4 * (d.triBase + t) + k]) >= corners)
          return "a polygon's detail triangle is outside it";
  }
  p = detailTris + Align4(4LL * h.detailTriCount);
  for (int i = 0; i < h.bvNodeCount; ++i) {
    dtBVNode n;
    std::memcpy(&n, p + sizeof(dtBVNode) * i, sizeof n);
    if (n.i >= 0 ? n.i >= h.polyCount : -n.i > h.bvNodeCount) return "its search tree points outside the tile";
  }
  return {};
}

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
  const std::string problem = TileProblem(tile, impl_->settings);
  if (!problem.empty()) {
    if (why) *why = problem;
    return false;
  }
  if (!impl_->Start(reinterpret_cast<const unsigned char*>(tile.data()), static_cast<int>(tile.size()), why)) {
    impl_->Free();
    return false;
  }
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  int width = 0, height = 0;
  rcCalcGridSize(h.bmin, h.bmax, impl_->settings.cellSize, &width, &height);
  impl_->stats = {h.polyCount, h.vertCount, width, height};
  return true;
}

void NavMesh::Clear() { impl_->Free(); }

bool NavMesh::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                    const NavBuildSettings& requested) {
  //
  // Step 1. Settings: values out of range fall back to the defaults.
  //
  impl_->Free();
  const NavBuildSettings s = requested.Sanitized();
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
