// Per-frame costs of the animation side of a level: crewmates' animators
// (walk loops with footstep events, speed-driven transitions) and a burst of
// coins flying along Catmull-Rom paths.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

struct Feet : eng::Component {
  int steps = 0;
  void Awake() override {
    BindMessage("Step", [this] { ++steps; });
  }
};

std::shared_ptr<const eng::AnimatorController> CrewController() {
  auto c = std::make_shared<eng::AnimatorController>("Crew");
  c->AddFloat("Speed", -1).AddTrigger("Scare");
  c->AddState("Idle", 1, true).AddState("Walk", 0.5f, true).AddState("Scared", 0.6f);
  c->AddEvent("Walk", 0.25f, "Step").AddEvent("Walk", 0.75f, "Step");
  c->AddTransition({"Idle", "Walk", {{"Speed", eng::AnimConditionMode::Greater, 0.1f}}, {}, 0, false});
  c->AddTransition({"Walk", "Idle", {{"Speed", eng::AnimConditionMode::Less, 0.1f}}, {}, 0, false});
  c->AddTransition({"*", "Scared", {{"Scare", eng::AnimConditionMode::If, 0}}, {}, 0, false});
  c->AddTransition({"Scared", "Idle", {}, 1.0f, 0, false});
  return c;
}

void BM_AnimatorsFrame(benchmark::State& state) {
  eng::AnimatorSystem animators;
  eng::World world;
  world.AddSystem(animators);
  const auto controller = CrewController();
  std::vector<eng::Animator*> all;
  for (int i = 0; i < state.range(0); ++i) {
    eng::GameObject& o = world.CreateObject("crew" + std::to_string(i));
    o.AddComponent<Feet>();
    all.push_back(&o.AddComponent<eng::Animator>(controller));
  }
  int frame = 0;
  for (auto _ : state) {
    // Half walk, half stand, switching every second; now and then a scare.
    for (std::size_t i = 0; i < all.size(); ++i) {
      all[i]->SetFloat("Speed", ((frame / 60 + static_cast<int>(i)) % 2) ? 1.0f : -1.0f);
      if ((frame + static_cast<int>(i)) % 300 == 0) all[i]->SetTrigger("Scare");
    }
    world.Step(1.0f / 60);
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(20)->Arg(200);

void BM_CoinBurstFrame(benchmark::State& state) {
  eng::TweenSystem tweens;
  eng::World world;
  world.AddSystem(tweens);
  std::vector<eng::GameObject*> coins;
  for (int i = 0; i < state.range(0); ++i) coins.push_back(&world.CreateObject("coin"));
  const std::vector<eng::Vec3> path = {{0, 0, 0}, {60, 120, 0}, {300, 600, 0}};
  for (auto _ : state) {
    // A new burst each time the last one lands (once a second), as a screen
    // paying out rewards would.
    if (tweens.RunningCount() == 0)
      for (eng::GameObject* c : coins) tweens.MoveAlongPath(c->transform(), path, 1.0f).SetSubdivisions(10);
    world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CoinBurstFrame)->Arg(20)->Arg(200);

}  // namespace
