// Every route between points of each level's baked navigation mesh, written
// out to the bit: built for the desktop and for the browser (on node), the
// two outputs must be the same (scripts/web-test.sh compares them).
//
//   nav-routes CONTENT_DIR   one line per route: level, from, to, partial, corners
#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace {

// A baked file's own header, before its tile.
constexpr std::size_t kBakedHeader = 40;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: nav-routes CONTENT_DIR\n");
    return 2;
  }
  long routes = 0;
  for (int level = 1; level <= 30; ++level) {
    std::ifstream in(std::string(argv[1]) + "/Levels/Level_" + std::to_string(level) + ".nav", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string file = all.str();
    if (file.size() <= kBakedHeader + sizeof(dtMeshHeader)) {
      std::fprintf(stderr, "level %d: no baked mesh\n", level);
      return 1;
    }
    const std::string tile = file.substr(kBakedHeader);
    // The settings the tile was built with, read back from its header.
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    eng::NavBuildSettings s;
    s.agentHeight = h.walkableHeight;
    s.agentRadius = h.walkableRadius;
    s.agentMaxClimb = h.walkableClimb;
    s.cellSize = 1.0f / h.bvQuantFactor;
    const float* bmin = h.bmin;
    const float* bmax = h.bmax;
    eng::NavMesh mesh;
    std::string why;
    if (!mesh.LoadTile(tile, s, &why)) {
      std::fprintf(stderr, "level %d: the tile is refused (%s)\n", level, why.c_str());
      return 1;
    }
    // Points every metre and a half over the mesh, moved onto it.
    std::vector<eng::Vec3> points;
    for (float x = bmin[0] + 0.3f; x < bmax[0]; x += 1.5f)
      for (float z = bmin[2] + 0.3f; z < bmax[2]; z += 1.5f)
        if (const auto p = mesh.SamplePosition({x, bmin[1] + 1, z}, 0.75f)) points.push_back(*p);
    // At most 48 of them, spread over the level: some two thousand routes.
    const std::size_t stride = points.size() / 48 + 1;
    std::vector<eng::Vec3> spread;
    for (std::size_t i = 0; i < points.size(); i += stride) spread.push_back(points[i]);
    points = spread;
    std::vector<eng::Vec3> corners;
    for (std::size_t i = 0; i < points.size(); ++i)
      for (std::size_t j = 0; j < points.size(); ++j) {
        if (i == j) continue;
        bool partial = false;
        const bool found = mesh.CalculatePath(points[i], points[j], corners, &partial);
        std::printf("%d %zu %zu %d %d", level, i, j, found, partial);
        for (const eng::Vec3& c : corners) std::printf(" %a,%a,%a", c.x, c.y, c.z);
        std::printf("\n");
        ++routes;
      }
  }
  std::fprintf(stderr, "%ld routes\n", routes);
  return 0;
}
