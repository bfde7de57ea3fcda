// The first tap on the start screen of a fresh game: the frame of the tap
// and the 120 after it, with a sound device (SDL's dummy driver) and the
// software renderer, as a player's first seconds. Nothing may stall: the
// time reported is the slowest of those frames. Only the first tap of a
// process is the first tap, so one run measures once; scripts/bench.sh runs
// the program several times and takes the median.
//
// Under `valgrind --tool=callgrind --collect-atstart=no` the instruction
// counts come in three parts, repeatable on a busy machine: "load" (the
// scene load and the frames before the tap), "tap" (the tap's own frame) and
// "after" (the 120 frames after it). The load frame's time is reported too:
// work done ahead of the tap must not make it the new stall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#if defined(__has_include)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#endif
#ifndef CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(part)
#endif

#include "Level/GameManager.h"
#include "LevelGame.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

void BM_FirstTapSlowestFrame(benchmark::State& state) {
  for (auto _ : state) {
    bench::LevelGame g(1, {.drawn = true, .audible = true});
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    const auto l0 = std::chrono::steady_clock::now();
    g.world->LoadSceneNow(g.sceneName());
    g.Frame();
    const double load = std::chrono::duration<double>(std::chrono::steady_clock::now() - l0).count();
    double beforeTap = 0;
    for (int i = 0; i < 2; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      g.Frame();
      beforeTap = std::max(beforeTap, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    CALLGRIND_DUMP_STATS_AT("load");
    eng::GameObject* start = g.world->Find("StartGame");
    eng::RectTransform* rect = start ? start->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) {
      state.SkipWithError("no start screen");
      return;
    }
    double slowest = 0, tap = 0;
    for (int i = 0; i <= 120; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      // The tap is handled as it arrives (what it starts runs at once), so
      // its handling is part of the tap's frame, as in the window's event loop.
      if (i == 0) g.input->InjectClick(rect->ScreenCenter());
      g.Frame();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (i == 0) {
        tap = s;
        CALLGRIND_DUMP_STATS_AT("tap");
      }
      slowest = std::max(slowest, s);
    }
    CALLGRIND_DUMP_STATS_AT("after");
    CALLGRIND_TOGGLE_COLLECT;
    state.SetIterationTime(slowest);
    state.counters["tapFrame_ms"] = tap * 1e3;
    state.counters["loadAndFirstFrame_ms"] = load * 1e3;
    state.counters["slowestBeforeTap_ms"] = beforeTap * 1e3;
    if (!GameManager::instance || GameManager::instance->currentState != GameManager::GameState::play)
      state.SkipWithError("the tap did not start the level");
  }
}
BENCHMARK(BM_FirstTapSlowestFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
