// A level's baked navigation mesh, forged: the input is the tile, and the
// file around it is written with the tile's true size and hash, as a forger
// fixes them up, so the tile check alone stands between it and Detour. A
// tile the check takes is walked as a level walks it: nearest points,
// heights, paths, raycasts, wall distances, and a crowd of crewmates
// crossing it for a second of frames (a raycast that never ends is a time-out).
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "FuzzSupport.h"
#include "Level/LevelLayout.h"
#include "Level/LevelNav.h"
#include "engine/nav/NavBakedFile.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/NavCrowd.h"

namespace {

// The settings every level's mesh is built with.
const eng::NavBuildSettings& LevelSettings() {
  static const eng::NavBuildSettings settings = [] {
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
    const auto layout = game::LoadLevelLayout(1);
    return layout ? game::LevelNavInputOf(*layout).settings : eng::NavBuildSettings{};
  }();
  return settings;
}

// Points spread over the tile's bounds, and a little past them.
std::vector<eng::Vec3> Probes(const eng::NavMesh& mesh) {
  const dtNavMesh* nav = mesh.detourMesh();
  const dtMeshTile* tile = nav->getTile(0);
  const float* lo = tile->header->bmin;
  const float* hi = tile->header->bmax;
  std::vector<eng::Vec3> out;
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      const float fx = -0.1f + 1.2f * static_cast<float>(i) / 3.0f;
      const float fz = -0.1f + 1.2f * static_cast<float>(k) / 3.0f;
      out.push_back({lo[0] + (hi[0] - lo[0]) * fx, lo[1], lo[2] + (hi[2] - lo[2]) * fz});
    }
  return out;
}

void WalkDetour(const eng::NavMesh& mesh, const std::vector<eng::Vec3>& probes) {
  const dtNavMeshQuery* q = mesh.query();
  dtQueryFilter filter;
  const float extents[3] = {2, 4, 2};
  std::vector<dtPolyRef> refs;
  std::vector<eng::Vec3> on;
  for (const eng::Vec3& p : probes) {
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusSucceed(q->findNearestPoly(&p.x, extents, &filter, &ref, nearest)) && ref) {
      refs.push_back(ref);
      on.push_back({nearest[0], nearest[1], nearest[2]});
    }
  }
  for (std::size_t a = 0; a < refs.size(); ++a) {
    float height = 0, closest[3], wall = 0, hitPos[3], hitNormal[3];
    bool over = false;
    (void)q->getPolyHeight(refs[a], &on[a].x, &height);
    (void)q->findDistanceToWall(refs[a], &on[a].x, 5, &filter, &wall, hitPos, hitNormal);
    for (std::size_t b = 0; b < refs.size(); b += 3) {
      (void)q->closestPointOnPoly(refs[a], &probes[b].x, closest, &over);
      dtPolyRef path[64];
      int count = 0;
      (void)q->findPath(refs[a], refs[b], &on[a].x, &on[b].x, &filter, path, &count, 64);
      float corners[16 * 3];
      int cornerCount = 0;
      if (count > 0)
        (void)q->findStraightPath(&on[a].x, &on[b].x, path, count, corners, nullptr, nullptr, &cornerCount, 16);
      float t = 0, normal[3];
      int visited = 0;
      (void)q->raycast(refs[a], &on[a].x, &on[b].x, &filter, &t, normal, path, &visited, 64);
      float result[3];
      (void)q->moveAlongSurface(refs[a], &on[a].x, &on[b].x, &filter, result, path, &visited, 64);
    }
  }
}

void WalkCrowd(const eng::NavMesh& mesh, const std::vector<eng::Vec3>& probes) {
  eng::NavCrowd crowd(mesh);
  if (!crowd.Start(8, 0.5f)) return;
  eng::NavCrowdParams params;
  params.radius = 0.3f;
  params.maxSpeed = 1.5f;
  params.maxAcceleration = 20;
  std::vector<int> slots;
  for (std::size_t i = 0; i < probes.size() && slots.size() < 6; i += 2) {
    std::uint32_t polygon = 0;
    eng::Vec3 at;
    if (!crowd.Nearest(probes[i], {2, 4, 2}, polygon, at)) continue;
    const int slot = crowd.Add(at, params);
    if (slot < 0) continue;
    slots.push_back(slot);
    std::uint32_t goalPolygon = 0;
    eng::Vec3 goal;
    if (crowd.Nearest(probes[probes.size() - 1 - i], {2, 4, 2}, goalPolygon, goal))
      crowd.RequestTarget(slot, goalPolygon, goal);
  }
  for (int frame = 0; frame < 60; ++frame) crowd.Update(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Log::SetQuiet(true);
  const eng::NavBuildSettings& settings = LevelSettings();
  const eng::NavBakedKey key{1, 2};
  const std::string file = eng::WriteNavBaked(fuzz::Text(data, size), key);
  const std::string_view tile = eng::ReadNavBaked(file, key);
  eng::NavMesh mesh;
  if (tile.empty() || !mesh.LoadTile(tile, settings)) return 0;
  const std::vector<eng::Vec3> probes = Probes(mesh);
  for (const eng::Vec3& p : probes) (void)mesh.SamplePosition(p, 3);
  std::vector<eng::Vec3> corners;
  for (std::size_t i = 0; i + 5 < probes.size(); i += 5) (void)mesh.CalculatePath(probes[i], probes[i + 5], corners);
  WalkDetour(mesh, probes);
  WalkCrowd(mesh, probes);
  return 0;
}
