// Cost of one frame with the shop open on its largest group (the grid is
// fitted every frame), headless and drawn by the software renderer, in the
// first level and in the heaviest; and one frame of the upgrade screen. With
// the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "AllocationCounter.h"
#include "LevelGame.h"
#include "Models/ItemsGroup.h"
#include "UI/PlayerItems/ItemsGroupControl.h"
#include "UI/PlayerItems/ItemsGroupsListControl.h"
#include "engine/scene/GameObject.h"

namespace {

// The shop open on the tab with the most cards.
void OpenShopOnLargestGroup(bench::LevelGame& g) {
  g.ToStartScreen();
  UiManager::instance->ShowPlayerItem();
  g.Frame();
  auto* tabs = g.world->FindObjectOfType<ItemsGroupsListControl>();
  if (!tabs) return;
  ItemsGroupControl* largest = nullptr;
  std::size_t most = 0;
  for (const auto& tab : tabs->groups)
    if (tab && tab->model() && tab->model()->items.size() > most) {
      most = tab->model()->items.size();
      largest = tab.Get();
    }
  if (largest) largest->OnSelected();
  for (int i = 0; i < 30; ++i) g.Frame();
}

void Run(benchmark::State& state, bench::LevelGame& g) {
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = gAllocations;
    g.Frame();
    allocations += gAllocations - before;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_ShopFrameLargestGroup(benchmark::State& state) {
  bench::LevelGame g(static_cast<int>(state.range(0)), {.drawn = false});
  OpenShopOnLargestGroup(g);
  Run(state, g);
}
BENCHMARK(BM_ShopFrameLargestGroup)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithShopOpenDrawn(benchmark::State& state) {
  bench::LevelGame g(static_cast<int>(state.range(0)), {.drawn = true});
  OpenShopOnLargestGroup(g);
  Run(state, g);
}
BENCHMARK(BM_LevelFrameWithShopOpenDrawn)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_UpgradeScreenFrame(benchmark::State& state) {
  bench::LevelGame g(10, {.drawn = false});
  GameConfig::playerData().itemsManager();
  g.ToStartScreen();
  UiManager::instance->ShowUpgradeItem();
  for (int i = 0; i < 30; ++i) g.Frame();
  Run(state, g);
}
BENCHMARK(BM_UpgradeScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
