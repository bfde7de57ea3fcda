// Costs of navigation: building a level's mesh when it loads, and a crowd
// of crewmates walking it each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"

#include "AllocationCounter.h"

namespace {

using namespace eng;

// A 40 x 60 m ship floor with 30 walls.
std::vector<NavObstacle> LevelWalls() {
  std::vector<NavObstacle> walls;
  for (int i = 0; i < 30; ++i) {
    const float x = 4.0f + 8.0f * static_cast<float>(i % 5);
    const float z = 4.0f + 10.0f * static_cast<float>(i / 5);
    walls.push_back(i % 2 ? NavObstacle{{x, 1, z}, {5, 2, 0.4f}, 0} : NavObstacle{{x, 1, z}, {0.4f, 2, 5}, 15});
  }
  return walls;
}
std::vector<NavPolygon> LevelFloor() {
  // Rooms in three bands joined by corridors, as separate outlines.
  return {{{0, 0, 0}, {40, 0, 0}, {40, 0, 18}, {0, 0, 18}},     {{18, 0, 18}, {22, 0, 18}, {22, 0, 22}, {18, 0, 22}},
          {{0, 0, 22}, {40, 0, 22}, {40, 0, 38}, {0, 0, 38}},   {{4, 0, 38}, {8, 0, 38}, {8, 0, 42}, {4, 0, 42}},
          {{32, 0, 38}, {36, 0, 38}, {36, 0, 42}, {32, 0, 42}}, {{0, 0, 42}, {40, 0, 42}, {40, 0, 60}, {0, 0, 60}}};
}

void BM_NavMeshBuildLevel(benchmark::State& state) {
  const auto floor = LevelFloor();
  const auto walls = LevelWalls();
  NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(floor, walls));
  state.counters["polygons"] = static_cast<double>(mesh.stats().polygons);
}
BENCHMARK(BM_NavMeshBuildLevel)->Unit(benchmark::kMillisecond);

// Picks a new task point whenever it gets near the current one, and sets it
// every frame as the crewmates do.
struct Wander : Component {
  std::uint32_t seed;
  Vec3 target;
  NavMeshAgent* agent = nullptr;
  bool onWhenThere = false;  // also when as near as it gets (a target inside a wall)
  explicit Wander(std::uint32_t s, bool whenThere = false) : seed(s), onWhenThere(whenThere) {}
  Vec3 Next() {
    seed = seed * 1664525u + 1013904223u;
    const float u = static_cast<float>(seed >> 8) / 16777216.0f;
    seed = seed * 1664525u + 1013904223u;
    const float v = static_cast<float>(seed >> 8) / 16777216.0f;
    return {2 + 36 * u, 0, 2 + 56 * v};
  }
  void Start() override {
    agent = GetComponent<NavMeshAgent>();
    target = Next();
  }
  void Update() override {
    if (!agent) return;
    const Vec3 p = transform().position();
    if (std::hypot(p.x - target.x, p.z - target.z) < 1.2f || (onWhenThere && agent->remainingDistance() < 0.2f))
      target = Next();
    agent->SetDestination(target);
  }
};

// Agents that steer round one another (the default), or (`crew`) that walk
// through one another as the game's crewmates do.
void WalkCrowd(benchmark::State& state, bool crew) {
  NavigationSystem nav;
  World world;
  world.AddSystem(nav);
  nav.Build(LevelFloor(), LevelWalls());
  for (int i = 0; i < 20; ++i) {
    GameObject& o = world.CreateObject("Crewmate" + std::to_string(i));
    o.transform().SetPosition({2.0f + 1.8f * static_cast<float>(i), 0, 10});
    auto& agent = o.AddComponent<NavMeshAgent>();
    if (crew) {
      agent.SetAvoidance(false);
      agent.SetRadius(0.3f);
      agent.SetAcceleration(20);
    }
    o.AddComponent<Wander>(static_cast<std::uint32_t>(i * 7919 + 1), crew);
  }
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
  const long long before = gAllocations;
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["allocs/frame"] = static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 20);
}

void BM_Crowd20AgentsFrame(benchmark::State& state) { WalkCrowd(state, false); }
BENCHMARK(BM_Crowd20AgentsFrame);

// Twenty crewmates.
void BM_Crew20Frame(benchmark::State& state) { WalkCrowd(state, true); }
BENCHMARK(BM_Crew20Frame);

}  // namespace
