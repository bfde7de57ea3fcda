// Cost of loading a level: the whole scene of the heaviest shipped level,
// and its walkable floor alone, each with the navigation mesh read from the
// level's baked file and built at load (the baked file hidden).
#include <benchmark/benchmark.h>

#include <string>

#include "Level/LevelLayout.h"
#include "Level/LevelNav.h"
#include "LevelGame.h"
#include "engine/core/Resources.h"

namespace {

constexpr int kLevel = 30;

// The baked mesh, or built at load with the baked file hidden.
void UseBaked(bool baked) {
  eng::Resources::ClearOverrides();
  if (!baked) eng::Resources::Override(game::BakedNavFile(kLevel), std::nullopt);
}

void LevelLoad(benchmark::State& state, bool baked) {
  bench::LevelGame game(kLevel);
  UseBaked(baked);
  for (auto _ : state) {
    game.world->LoadSceneNow(game.sceneName());
    benchmark::DoNotOptimize(game.navigation.navMesh().valid());
  }
  eng::Resources::ClearOverrides();
}
void BM_Level30LoadBaked(benchmark::State& state) { LevelLoad(state, true); }
void BM_Level30LoadBuiltAtLoad(benchmark::State& state) { LevelLoad(state, false); }
BENCHMARK(BM_Level30LoadBaked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level30LoadBuiltAtLoad)->Unit(benchmark::kMillisecond);

void WalkableFloor(benchmark::State& state, bool baked) {
  eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  UseBaked(baked);
  eng::Log::SetQuiet(true);
  const std::string text = eng::Resources::LoadText(game::LevelFile(kLevel)).value_or("");
  const auto layout = game::ParseLevelLayout(text);
  if (!layout) {
    state.SkipWithError("level 30 does not load");
    return;
  }
  eng::NavigationSystem nav;
  for (auto _ : state) benchmark::DoNotOptimize(game::LoadLevelNav(nav, kLevel, text, *layout));
  state.counters["polygons"] = static_cast<double>(nav.navMesh().stats().polygons);
  eng::Resources::ClearOverrides();
}
void BM_Level30WalkableFloorBaked(benchmark::State& state) { WalkableFloor(state, true); }
void BM_Level30WalkableFloorBuiltAtLoad(benchmark::State& state) { WalkableFloor(state, false); }
BENCHMARK(BM_Level30WalkableFloorBaked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level30WalkableFloorBuiltAtLoad)->Unit(benchmark::kMillisecond);

}  // namespace
