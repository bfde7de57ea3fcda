// What drawing between physics steps costs a frame of level 30 with the
// impostor walking: the blend keeps every tracked pose before and after each
// step, and whatever is drawn looks up its drawn pose. Beside the headless
// frame (level_bench's BM_FrameOfHeaviestLevel) it should stay a small share.
//
//   BM_MotionBlendHeadlessLevel30  one step's records, and the lookups of the
//                                  buttons, bars and edge arrows that follow
//                                  the crew and the impostor (three each)
//   BM_MotionBlendDrawnLevel30     the same, and a lookup for every renderer,
//                                  as a drawn frame makes
// A 60 Hz frame runs five steps in six: one step a frame is the most.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "LevelGame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MotionBlend.h"

namespace {

void Blend(benchmark::State& state, bool drawn) {
  bench::LevelGame g(30);
  g.ToPlay();
  // Walking round, so the impostor and the camera are mid-blend.
  for (int i = 0; i < 90; ++i) {
    const float turn = 6.2831853f * static_cast<float>(i) / 240.0f;
    g.input->SetJoystickAxes(std::cos(turn), std::sin(turn));
    g.Frame();
  }
  std::vector<const eng::Transform*> followed;
  for (const NpcController* npc : g.world->FindObjectsOfType<NpcController>())
    for (int k = 0; k < 3; ++k) followed.push_back(&npc->transform());
  if (PlayerController::instance)
    for (int k = 0; k < 3; ++k) followed.push_back(&PlayerController::instance->transform());
  std::vector<const eng::Transform*> renderers;
  for (const auto& o : g.world->objects())
    if (o->activeInHierarchy() && o->GetComponent<eng::Renderer>()) renderers.push_back(&o->transform());
  eng::MotionBlend& blend = g.world->motion();
  for (auto _ : state) {
    blend.BeforeStep();
    blend.AfterStep();
    for (const eng::Transform* t : followed) benchmark::DoNotOptimize(eng::DrawnPosition(*t));
    if (drawn)
      for (const eng::Transform* t : renderers) benchmark::DoNotOptimize(eng::DrawnCarry(*t));
  }
  state.counters["lookups"] = static_cast<double>(followed.size() + (drawn ? renderers.size() : 0));
}

void BM_MotionBlendHeadlessLevel30(benchmark::State& state) { Blend(state, false); }
BENCHMARK(BM_MotionBlendHeadlessLevel30)->Unit(benchmark::kMicrosecond);

void BM_MotionBlendDrawnLevel30(benchmark::State& state) { Blend(state, true); }
BENCHMARK(BM_MotionBlendDrawnLevel30)->Unit(benchmark::kMicrosecond);

}  // namespace
