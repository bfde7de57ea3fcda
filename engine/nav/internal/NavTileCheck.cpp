/*
 * Goes through a serialized Detour tile front to back and returns a reason at the first thing that
 * does not hold. The order matters: the header is read once the bytes can hold it, the counts are
 * bounded before they are multiplied into a size, and that size must equal the tile's before the
 * arrays are walked. The stats come from the same header, once a tile has passed.
 */
#include "engine/nav/internal/NavTileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

#include "engine/nav/internal/NavBuildInput.h"

namespace eng {

namespace {

// Rounds up to a multiple of four, as Detour pads its sections: 13 gives 16, 12 stays 12.
long long Align4(long long n) { return (n + 3) & ~3LL; }

}  // namespace

std::string NavTileProblem(std::string_view tile, const NavBuildSettings& s) {
  if (tile.size() < sizeof(dtMeshHeader)) return "it is shorter than a tile's header";
  dtMeshHeader h;
  // Copied out, since a string_view promises no alignment for the struct; the arrays below are
  // read the same way.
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
  // The cap of 16,777,216 also keeps int products such as 3 * vertCount below from overflowing.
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
  // Kept because p moves on, while the detail loop needs each polygon's corner count again.
  const char* polys = p;
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly poly;
    std::memcpy(&poly, p + sizeof(dtPoly) * i, sizeof poly);
    if (poly.getType() != DT_POLYTYPE_GROUND) return "a polygon is not floor";
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return "a polygon has a wrong number of corners";
    for (int k = 0; k < poly.vertCount; ++k) {
      if (poly.verts[k] >= h.vertCount) return "a polygon's corner is outside the tile";
      // 0 is a border, otherwise the neighbour's index plus one: with 5 polygons the value 5 is
      // the last of them and allowed. DT_EXT_LINK marks an edge on the tile's side instead.
      const unsigned short n = poly.neis[k];
      if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount) return "a polygon's neighbour is outside the tile";
    }
  }
  // The link space is stepped over unread: Detour fills it when the tile is added.
  p += Align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount) +
       Align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount);
  const char* details = p;
  const char* detailVerts = details + Align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount);
  const char* detailTris = detailVerts + Align4(12LL * h.detailVertCount);
  if (!finite(detailVerts, 3 * h.detailVertCount)) return "a detail vertex is not a number";
  for (int i = 0; i < h.detailMeshCount; ++i) {
    dtPolyDetail d;
    std::memcpy(&d, details + sizeof(dtPolyDetail) * i, sizeof d);
    // Widened first: the bases are 32-bit unsigned, and a sum near their top would wrap round to a
    // small number and pass.
    if (static_cast<long long>(d.vertBase) + d.vertCount > h.detailVertCount ||
        static_cast<long long>(d.triBase) + d.triCount > h.detailTriCount)
      return "a polygon's detail is outside the tile";
    dtPoly poly;
    std::memcpy(&poly, polys + sizeof(dtPoly) * i, sizeof poly);
    // An index below the polygon's own corner count means one of those corners, from there on a
    // detail vertex: 4 corners and 2 extra allow 0 to 5. Each triangle's fourth byte holds edge
    // flags, not an index.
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
    // A leaf holds its polygon's index; a negative value is how many nodes to skip when the box is
    // missed.
    if (n.i >= 0 ? n.i >= h.polyCount : -n.i > h.bvNodeCount) return "its search tree points outside the tile";
  }
  return {};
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
