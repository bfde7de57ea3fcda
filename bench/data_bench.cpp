// Profile save and load with a large catalog and inventory: 200 catalog items
// and 200 inventory entries. A save (the whole JSON written and committed to
// the on-disk store) happens on every purchase and reward, so it must stay
// far below one 16.7 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Store.h"

namespace {

constexpr int kItems = 200;

std::string BigCatalog() {
  std::string items;
  const char* groups[] = {"hat", "skin", "pet", "weapon"};
  for (int i = 0; i < kItems; ++i) {
    const char* group = groups[i % 4];
    if (!items.empty()) items += ",";
    items += R"({"id":")" + std::string(group) + std::to_string(i) + R"(","name":"Item)" + std::to_string(i) +
             R"(","description":"A fine item for the benchmark","group":")" + group + R"(","type":)" +
             (i % 4 == 3 ? "1" : "0") + R"(,"cost":)" + std::to_string(100 + i * 10) +
             R"(,"viewVideoNumber":3,"defaultItem":)" + (i < 4 ? "true" : "false") +
             R"(,"defaultLevel":0,"maxLevel":5,"upgradeMoney":[100,200,400,800,1600],"upgradeNumber":[1,2,3,4,5]})";
  }
  return R"({"version":1,"items":[)" + items +
         R"(],"skills":[{"id":"clear","name":"Clear","description":"x"}],"itemsGroups":[)"
         R"({"id":"hat","name":"Hat","description":"","type":2},{"id":"skin","name":"Skin","description":"","type":3},)"
         R"({"id":"pet","name":"Pet","description":"","type":4},{"id":"weapon","name":"Weapon","description":"","type":1}]})";
}

// One process's worth of set-up: an on-disk store holding a profile that has
// an entry for every catalog item.
class Setup {
 public:
  Setup() {
    eng::Log::SetQuiet(true);
    dir_ = std::filesystem::temp_directory_path() / ("stowaway-data-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    eng::Prefs::Install(eng::Store::Open(dir_.string()));
    eng::Resources::Override("GameData/GameData", BigCatalog());
    GameConfig::ResetForTests();
    PlayerData& p = GameConfig::playerData();
    for (const auto& item : GameConfig::gameData().items) {
      PlayerItem* e = p.itemsManager()->AddItem(&item, item.id.size() % 2 == 0);
      e->viewedVideoNumber = 2;
      e->level = 1;
    }
    p.Save();
  }
  ~Setup() {
    GameConfig::ResetForTests();
    eng::Prefs::Install(eng::Store::InMemory());
    std::filesystem::remove_all(dir_);
  }
  Setup(const Setup&) = delete;
  Setup& operator=(const Setup&) = delete;

 private:
  std::filesystem::path dir_;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_ProfileSave(benchmark::State& state) {
  Shared();
  PlayerData& p = GameConfig::playerData();
  for (auto _ : state) {
    ++p.money;  // a real change every time, as in play
    p.Save();
  }
  state.counters["entries"] = static_cast<double>(p.items.size());
  state.counters["bytes"] = static_cast<double>(p.ToJsonText().size());
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileToJson(benchmark::State& state) {
  Shared();
  const PlayerData& p = GameConfig::playerData();
  for (auto _ : state) benchmark::DoNotOptimize(p.ToJsonText());
}
BENCHMARK(BM_ProfileToJson)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
  Shared();
  const GameData& catalog = GameConfig::gameData();
  for (auto _ : state) {
    auto p = PlayerData::Load();
    p->Init(&catalog);
    benchmark::DoNotOptimize(p->items.size());
  }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
