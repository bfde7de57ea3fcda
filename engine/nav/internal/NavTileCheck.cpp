#include "engine/nav/internal/NavTileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/nav/internal/NavBuildInput.h"

namespace eng {

namespace {

// Rounds up to a multiple of four, as Detour pads its sections: 13 gives 16, 12 stays 12.
long long Align4(long long n) { return (n + 3) & ~3LL; }

constexpr float kFarthest = 1e6f;  // metres from the origin

// Where each of the tile's arrays starts, as Detour lays them out after the
// header (dtNavMesh::addTile), and how many bytes they take in all.
struct TileLayout {
  long long verts = 0, polys = 0, links = 0, details = 0, detailVerts = 0, detailTris = 0, bvNodes = 0, end = 0;

  explicit TileLayout(const dtMeshHeader& h) {
    verts = Align4(sizeof(dtMeshHeader));
    polys = verts + Align4(12LL * h.vertCount);
    links = polys + Align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount);
    details = links + Align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount);
    detailVerts = details + Align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount);
    detailTris = detailVerts + Align4(12LL * h.detailVertCount);
    bvNodes = detailTris + Align4(4LL * h.detailTriCount);
    end = bvNodes + Align4(static_cast<long long>(sizeof(dtBVNode)) * h.bvNodeCount) +
          Align4(static_cast<long long>(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
  }
};

// The tile's bytes read as its arrays; copied out, since the bytes need not
// be aligned for floats.
struct TileArrays {
  std::vector<float> verts, detailVerts;
  std::vector<dtPoly> polys;
  std::vector<dtPolyDetail> details;
  std::vector<unsigned char> detailTris;
  std::vector<dtBVNode> bvNodes;

  TileArrays(std::string_view tile, const dtMeshHeader& h, const TileLayout& at)
      : verts(Read<float>(tile, at.verts, 3 * h.vertCount)),
        detailVerts(Read<float>(tile, at.detailVerts, 3 * h.detailVertCount)),
        polys(Read<dtPoly>(tile, at.polys, h.polyCount)),
        details(Read<dtPolyDetail>(tile, at.details, h.detailMeshCount)),
        detailTris(Read<unsigned char>(tile, at.detailTris, 4 * h.detailTriCount)),
        bvNodes(Read<dtBVNode>(tile, at.bvNodes, h.bvNodeCount)) {}

  template <class T>
  static std::vector<T> Read(std::string_view tile, long long offset, int count) {
    std::vector<T> out(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(out.data(), tile.data() + offset, sizeof(T) * out.size());
    return out;
  }
  const float* Vert(const dtPoly& p, int corner) const { return &verts[3 * static_cast<std::size_t>(p.verts[corner])]; }
};

bool Finite(const std::vector<float>& values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Every point inside the tile's bounds, give or take a cell for rounding: a
// corner out at 1e19 makes Detour's squared distances infinite and their
// differences not numbers, and its crowd's wall list then runs past its end.
bool Inside(const std::vector<float>& points, const dtMeshHeader& h) {
  const float margin = 1.0f / h.bvQuantFactor;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::size_t axis = i % 3;
    if (!(points[i] >= h.bmin[axis] - margin && points[i] <= h.bmax[axis] + margin)) return false;
  }
  return true;
}

// Detour's raycast walks from polygon to polygon across their shared edges
// with nothing to stop it going round for ever but the geometry: each step
// leaves a convex polygon by the far side of the ray. A polygon that is not
// convex, or wound the other way from the rest, can send the ray back where
// it came from. Detour's winding: every corner on the inner side of every
// edge, dtTriArea2D(edge start, edge end, corner) >= 0, and some area.
bool ConvexAsDetourWindsIt(const TileArrays& t, const dtPoly& p) {
  const int n = p.vertCount;
  float area = 0;
  for (int e = 0; e < n; ++e) {
    const float* a = t.Vert(p, e);
    const float* b = t.Vert(p, (e + 1) % n);
    for (int k = 0; k < n; ++k)
      if (dtTriArea2D(a, b, t.Vert(p, k)) < 0) return false;
    if (e >= 1 && e + 1 < n) area += dtTriArea2D(t.Vert(p, 0), a, b);
  }
  return area > 0;
}

// A neighbour inside the tile (neis holds its index plus one; 0 is a wall and
// DT_EXT_LINK marks an edge towards another tile, which a one-tile mesh never
// links).
int InnerNeighbour(unsigned short nei) { return nei != 0 && !(nei & DT_EXT_LINK) ? nei - 1 : -1; }

// Whether polygon `j` has the edge from corner index `to` to `from` (the
// shared edge seen from its side) and names `i` across it.
bool LinksBack(const dtPoly& q, int i, unsigned short from, unsigned short to) {
  for (int k = 0; k < q.vertCount; ++k)
    if (q.verts[k] == to && q.verts[(k + 1) % q.vertCount] == from && InnerNeighbour(q.neis[k]) == i) return true;
  return false;
}

std::string PolygonProblem(const dtMeshHeader& h, const TileArrays& t, long long& innerLinks) {
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = t.polys[static_cast<std::size_t>(i)];
    if (p.getType() != DT_POLYTYPE_GROUND) return "a polygon is not floor";
    if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return "a polygon has a wrong number of corners";
    for (int k = 0; k < p.vertCount; ++k)
      if (p.verts[k] >= h.vertCount) return "a polygon's corner is outside the tile";
  }
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& p = t.polys[static_cast<std::size_t>(i)];
    if (!ConvexAsDetourWindsIt(t, p)) return "a polygon is not convex the way Detour walks it";
    for (int k = 0; k < p.vertCount; ++k) {
      const unsigned short nei = p.neis[k];
      if (nei == 0 || (nei & DT_EXT_LINK)) continue;
      const int j = nei - 1;
      if (j >= h.polyCount) return "a polygon's neighbour is outside the tile";
      if (j == i) return "a polygon is its own neighbour";
      if (!LinksBack(t.polys[static_cast<std::size_t>(j)], i, p.verts[k], p.verts[(k + 1) % p.vertCount]))
        return "a polygon's neighbour does not share its edge";
      ++innerLinks;
    }
  }
  return {};
}

std::string DetailProblem(const dtMeshHeader& h, const TileArrays& t) {
  if (h.detailMeshCount != h.polyCount) return "its detail meshes do not match its polygons";
  if (!Finite(t.detailVerts)) return "a detail vertex is not a number";
  if (!Inside(t.detailVerts, h)) return "a detail vertex lies outside its bounds";
  for (int i = 0; i < h.detailMeshCount; ++i) {
    const dtPolyDetail& d = t.details[static_cast<std::size_t>(i)];
    if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
        static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount)
      return "a polygon's detail is outside the tile";
    // Detour finds a point's height on the detail triangles, and the nearest
    // point of a polygon on their edges along its rim: it reads a point
    // from nothing when there is no triangle, or no rim edge among them.
    if (d.triCount == 0) return "a polygon has no detail triangles";
    const int corners = t.polys[static_cast<std::size_t>(i)].vertCount + d.vertCount;
    bool rim = false;
    for (unsigned n = 0; n < d.triCount; ++n) {
      const unsigned char* tri = &t.detailTris[4 * (static_cast<std::size_t>(d.triBase) + n)];
      for (int k = 0; k < 3; ++k) {
        if (tri[k] >= corners) return "a polygon's detail triangle is outside it";
        rim = rim || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY);
      }
    }
    if (!rim) return "a polygon's detail triangles have no edge on its rim";
  }
  return {};
}

std::string SearchTreeProblem(const dtMeshHeader& h, const TileArrays& t) {
  // A leaf names a polygon; any other node says how many nodes its subtree
  // spans (as a negative count), and Detour skips that many on a miss.
  for (int k = 0; k < h.bvNodeCount; ++k) {
    const int i = t.bvNodes[static_cast<std::size_t>(k)].i;
    const bool inside = i >= 0 ? i < h.polyCount : k - static_cast<long long>(i) <= h.bvNodeCount;
    if (!inside) return "its search tree points outside the tile";
  }
  return {};
}

}  // namespace

std::string NavTileProblem(std::string_view tile, const NavBuildSettings& s) {
  if (tile.size() < sizeof(dtMeshHeader)) return "it is shorter than a tile's header";
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "it is not a Detour tile of this version";
  // The numbers the builder writes from the settings, exactly.
  if (h.walkableHeight != s.agentHeight || h.walkableRadius != s.agentRadius || h.walkableClimb != s.agentMaxClimb ||
      h.bvQuantFactor != 1.0f / s.cellSize)
    return "it was built with other settings";
  // A mesh of one tile, the first: Detour finds it by that place.
  if (h.x != 0 || h.y != 0 || h.layer != 0) return "it is not the first tile of a mesh";
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(h.bmin[k]) || !std::isfinite(h.bmax[k]) || !(h.bmin[k] <= h.bmax[k]))
      return "its bounds are not numbers";
  // Detour divides by the tile's width and depth to find the tile of a point.
  if (!(h.bmin[0] < h.bmax[0]) || !(h.bmin[2] < h.bmax[2])) return "its bounds are empty";
  // Far enough out for any ship, near enough that squared distances stay numbers.
  for (int k = 0; k < 3; ++k)
    if (std::fabs(h.bmin[k]) > kFarthest || std::fabs(h.bmax[k]) > kFarthest) return "its bounds are too far out";
  // Detour keeps its search tree's boxes in 16-bit cells.
  for (int k = 0; k < 3; ++k)
    if ((h.bmax[k] - h.bmin[k]) * h.bvQuantFactor >= 65535.0f) return "its bounds are too wide";
  const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return "its counts are out of range";
  if (h.polyCount == 0 || h.vertCount == 0) return "it has no polygons";
  if (h.offMeshConCount != 0 || h.offMeshBase != h.polyCount) return "its polygon counts do not add up";
  const TileLayout at(h);
  if (static_cast<long long>(tile.size()) != at.end) return "its size does not match its counts";

  const TileArrays t(tile, h, at);
  if (!Finite(t.verts)) return "a vertex is not a number";
  if (!Inside(t.verts, h)) return "a vertex lies outside its bounds";
  long long innerLinks = 0;
  if (std::string problem = PolygonProblem(h, t, innerLinks); !problem.empty()) return problem;
  // Detour threads its free list of links through the room for them (and
  // writes before the first when there is none) and links every inner edge.
  if (h.maxLinkCount < 1 || h.maxLinkCount < innerLinks) return "it has no room for its polygons' links";
  if (std::string problem = DetailProblem(h, t); !problem.empty()) return problem;
  return SearchTreeProblem(h, t);
}

// Call only after NavTileProblem returned empty: the header is copied without a look at the tile's
// size.
NavBuildStats NavTileStats(std::string_view tile, float cellSize) {
  dtMeshHeader h;
  std::memcpy(&h, tile.data(), sizeof h);
  NavBuildStats stats{h.polyCount, h.vertCount, 0, 0};
  NavGridSize(h.bmin, h.bmax, cellSize, stats.gridWidth, stats.gridHeight);
  return stats;
}

}  // namespace eng
