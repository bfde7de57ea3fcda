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

// Arg 1: the baked mesh; arg 0: built at load.
void UseBaked(bool baked) {
  eng::Resources::ClearOverrides();
  if (!baked) eng::Resources::Override(game::BakedNavFile(kLevel), std::nullopt);
}

void BM_LevelLoad(benchmark::State& state) {
  bench::LevelGame game(kLevel);
  UseBaked(state.range(0) != 0);
  for (auto _ : state) {
    game.world->LoadSceneNow(game.sceneName());
    benchmark::DoNotOptimize(game.navigation.navMesh().valid());
  }
  eng::Resources::ClearOverrides();
}
BENCHMARK(BM_LevelLoad)->ArgName("baked")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_LevelWalkableFloor(benchmark::State& state) {
  eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  UseBaked(state.range(0) != 0);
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
BENCHMARK(BM_LevelWalkableFloor)->ArgName("baked")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
