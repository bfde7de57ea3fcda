// The first tap on the start screen of a fresh game: the frame of the tap
// and the 120 after it, with a sound device (SDL's dummy driver) and the
// software renderer, as a player's first seconds. Nothing may stall: the
// time reported is the slowest of those frames. Only the first tap of a
// process is the first tap, so one run measures once; scripts/bench.sh runs
// the program several times and takes the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Level/GameManager.h"
#include "LevelGame.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

void BM_FirstTapSlowestFrame(benchmark::State& state) {
  for (auto _ : state) {
    bench::LevelGame g(1, {.drawn = true, .audible = true});
    g.ToStartScreen();
    eng::GameObject* start = g.world->Find("StartGame");
    eng::RectTransform* rect = start ? start->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) {
      state.SkipWithError("no start screen");
      return;
    }
    g.input->InjectClick(rect->ScreenCenter());
    double slowest = 0, tap = 0;
    for (int i = 0; i <= 120; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      g.Frame();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (i == 0) tap = s;
      slowest = std::max(slowest, s);
    }
    state.SetIterationTime(slowest);
    state.counters["tapFrame_ms"] = tap * 1e3;
    if (!GameManager::instance || GameManager::instance->currentState != GameManager::GameState::play)
      state.SkipWithError("the tap did not start the level");
  }
}
BENCHMARK(BM_FirstTapSlowestFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
