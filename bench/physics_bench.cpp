// Costs of the floor-plane physics: a level's worth of bodies and zones
// stepped, and the crewmates' forward rays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

#include "AllocationCounter.h"

namespace {

using namespace eng;

// Walks in a straight line and turns away from whatever it bumps into.
struct Wanderer : Component {
  // The course to keep, held apart from the body's own velocity: FixedUpdate hands it over at each
  // fixed step, so whatever a contact does to the body is overwritten and only OnCollisionEnter
  // changes the heading.
  Vec3 velocity;
  Rigidbody* body = nullptr;
  explicit Wanderer(Vec3 v) : velocity(v) {}
  void Start() override { body = GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    if (body) body->SetVelocity(velocity);
  }
  void OnCollisionEnter(const Collision& c) override {
    // Mirrors the course in the surface: {3, 0, 0} against a normal of {-1, 0, 0} gives d = -3 and
    // a new course of {-3, 0, 0}, at the same speed for a unit normal. With d at 0 or above it is
    // already leaving, so a second contact on the same wall cannot turn it back in.
    const float d = Dot(velocity, c.normal);
    if (d < 0) velocity = velocity - c.normal * (2 * d);
  }
  int inZones = 0;
  void OnTriggerEnter(Collider&) override { ++inZones; }
  void OnTriggerExit(Collider&) override { --inZones; }
};

// A 40 x 60 m ship: outer hull, 26 inner walls, 20 zones (doors, vents, keys).
void BuildLevel(World& world) {
  auto wall = [&](Vec3 at, Vec3 size) {
    GameObject& o = world.CreateObject("Wall");
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>(size);
  };
  // The hull's inner faces lie on x = 0 and 40 and z = 0 and 60; the two end walls are 42 long to
  // close the corners outside the side walls.
  wall({20, 1, -0.5f}, {42, 2, 1});
  wall({20, 1, 60.5f}, {42, 2, 1});
  wall({-0.5f, 1, 30}, {1, 2, 60});
  wall({40.5f, 1, 30}, {1, 2, 60});
  // Five to a row, 8 m apart, with rows 10 m apart; the 26th stands alone in a sixth row at (4,
  // 55). As a row has an odd number, walls lying along x and along z alternate both ways, like a
  // chessboard.
  for (int i = 0; i < 26; ++i) {
    const float x = 4.0f + 8.0f * static_cast<float>(i % 5);
    const float z = 5.0f + 10.0f * static_cast<float>(i / 5);
    if (i % 2) {
      wall({x, 1, z}, {4, 2, 0.4f});
    } else {
      wall({x, 1, z}, {0.4f, 2, 4});
    }
  }
  for (int i = 0; i < 20; ++i) {
    GameObject& o = world.CreateObject("Zone");
    o.transform().SetPosition({6.0f + 7.0f * static_cast<float>(i % 5), 0, 8.0f + 12.0f * static_cast<float>(i / 5)});
    o.AddComponent<BoxCollider>(Vec3{2, 1, 2}).SetIsTrigger(true);
  }
}

void BM_PhysicsStep50Bodies20Triggers(benchmark::State& state) {
  // Declared before the world, so that it is destroyed after it: the world holds the system by
  // reference.
  PhysicsSystem physics;
  World world;
  world.AddSystem(physics);
  BuildLevel(world);
  for (int i = 0; i < 50; ++i) {
    GameObject& o = world.CreateObject("Body" + std::to_string(i));
    // The wrap at 48 keeps x between 2 and 37.25, and z ends at 55.9, so the bodies start inside
    // the hull. Body 48 is back at x = 2, but at z = 54.8.
    o.transform().SetPosition({2.0f + 0.75f * static_cast<float>(i % 48), 0, 2.0f + 1.1f * static_cast<float>(i)});
    o.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    o.AddComponent<SphereCollider>(0.4f);
    // Headings 2.4 radians apart send neighbours different ways, all at 3 m/s.
    const float a = static_cast<float>(i) * 2.4f;
    o.AddComponent<Wanderer>(Vec3{3 * std::cos(a), 0, 3 * std::sin(a)});
  }
  // One simulated second of warm-up, so that first-step work stays out of both the time and the
  // allocation count.
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  const long long before = gAllocations;
  for (auto _ : state) world.Step(0.02f);  // one physics step per frame
  state.counters["allocs/step"] = static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep50Bodies20Triggers);

// The game's own shape: 20 kinematic crewmates with 4 m radar spheres moved
// by their transforms, one dynamic impostor, the level's walls and zones.
void BM_PhysicsStepCrewmatesWithRadar(benchmark::State& state) {
  PhysicsSystem physics;
  World world;
  world.AddSystem(physics);
  BuildLevel(world);
  std::vector<Transform*> crew;
  for (int i = 0; i < 20; ++i) {
    GameObject& o = world.CreateObject("Crewmate");
    o.transform().SetPosition({3.0f + 1.7f * static_cast<float>(i), 0, 30});
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    o.AddComponent<CapsuleCollider>(0.4f, 2.0f);
    // With crewmates 1.7 m apart, a 4 m radar reaches several neighbours, which gives the step
    // many overlaps to keep track of.
    o.AddComponent<SphereCollider>(4.0f).SetIsTrigger(true);
    crew.push_back(&o.transform());
  }
  GameObject& impostor = world.CreateObject("Impostor");
  impostor.transform().SetPosition({20, 0, 20});
  impostor.AddComponent<Rigidbody>();
  impostor.AddComponent<CapsuleCollider>(0.4f, 2.0f);
  impostor.AddComponent<Wanderer>(Vec3{2, 0, 1});
  float t = 0;
  // Taken before any step has run, so the first step's allocations are part of the average.
  const long long before = gAllocations;
  for (auto _ : state) {
    // Simulated time, not measured time: the crew's path is the same however fast the machine is.
    t += 0.02f;
    for (std::size_t i = 0; i < crew.size(); ++i) {
      const float phase = t + static_cast<float>(i);
      // Swings z between 22 and 38. Neighbours are 0.3 radians apart on the sine, so the row moves
      // as a wave and the overlaps keep changing.
      crew[i]->SetPosition({3.0f + 1.7f * static_cast<float>(i), 0, 30 + 8 * std::sin(phase * 0.3f)});
    }
    world.Step(0.02f);
  }
  state.counters["allocs/step"] = static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepCrewmatesWithRadar);

void BM_Raycast20Crewmates(benchmark::State& state) {
  PhysicsSystem physics;
  World world;
  world.AddSystem(physics);
  BuildLevel(world);
  // The only step here: the timed loop casts rays into a world that stands still, so its
  // iterations repeat the same 20 rays.
  world.Step(0.02f);
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const float a = static_cast<float>(i) * 0.9f;
      const auto hit = physics.Raycast({2.0f + 1.8f * static_cast<float>(i), 0.5f, 3.0f * static_cast<float>(i)},
                                       {std::cos(a), 0, std::sin(a)}, 1.0f);
      hits += hit ? 1 : 0;
    }
  }
  // Uses the total, so that the compiler cannot drop the casts as having no effect.
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_Raycast20Crewmates);

}  // namespace

// The physics of level 30 in play, stepped by the wrapper (reading moved
// transforms, the Box2D step, writing bodies back, contacts) beside Box2D's
// own b2World::Step on the same world: what the wrapper adds.
#include "LevelGame.h"

namespace {

void BM_FixedStepLevel30(benchmark::State& state) {
  bench::LevelGame g(30);
  g.ToPlay();
  // Calls the physics directly instead of World::Step, which leaves scripts and the other systems
  // out of the time.
  for (auto _ : state) g.physics.FixedStep(*g.world);
  state.counters["bodies"] = g.physics.bodyCount();
  state.counters["colliders"] = g.physics.colliderCount();
}
BENCHMARK(BM_FixedStepLevel30)->Unit(benchmark::kMicrosecond);

void BM_Box2dStepLevel30(benchmark::State& state) {
  bench::LevelGame g(30);
  g.ToPlay();
  // Read once, after the level is in play, so the timed steps share one length.
  const float dt = g.world->time().deltaTime;
  for (auto _ : state) g.physics.StepSimulation(dt);
}
BENCHMARK(BM_Box2dStepLevel30)->Unit(benchmark::kMicrosecond);

}  // namespace
