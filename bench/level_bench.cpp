// Cost of one frame of a level in play: every per-frame and physics-step
// piece of work, headless. The heaviest shipped level, and a stress deck with
// a hundred crewmates to show how the cost grows with the crew.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Game.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Store.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace {

struct Game {
  eng::PhysicsSystem physics;
  std::unique_ptr<eng::NavigationSystem> navigation;
  eng::AnimatorSystem animators;
  eng::TweenSystem tweens;
  eng::AudioSystem audio{eng::AudioSystem::Options{.headless = true}};
  eng::AdService ads;
  eng::UiSystem ui;
  eng::RenderSystem render;
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  std::unique_ptr<eng::InputSystem> input = std::make_unique<eng::InputSystem>(*world);

  int level = 1;

  // As many navigation agents as the executable allows, unless asked for
  // more (the crowd's update walks every slot).
  explicit Game(int levelNumber, int maxAgents = 0)
      : navigation(maxAgents > 0 ? std::make_unique<eng::NavigationSystem>(maxAgents)
                                 : std::make_unique<eng::NavigationSystem>()),
        level(levelNumber) {
    eng::Log::SetQuiet(std::getenv("STOWAWAY_BENCH_LOG") == nullptr);
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
    GameConfig::ResetForTests();
    for (eng::System* s : std::initializer_list<eng::System*>{&ui, input.get(), &render, &physics, navigation.get(),
                                                              &animators, &tweens, &audio, &ads})
      world->AddSystem(*s);
    game::Register(*world);
    GameConfig::playerData().SetLevel(level - 1);
    Restart();
  }
  void Restart() {
    world->LoadSceneNow("Level_" + std::to_string(level));
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60);
    if (UiManager::instance) UiManager::instance->play();
    // Into the thick of it: the crew walking and working.
    for (int i = 0; i < 120; ++i) world->Step(1.0f / 60);
  }
  // One frame of play; a level that ended (the crew finished) starts again
  // off the clock, so every timed frame is a frame of play.
  void Frame(benchmark::State& state) {
    world->Step(1.0f / 60);
    if (world->activeSceneName() == "Level_" + std::to_string(level)) return;
    state.PauseTiming();
    Restart();
    state.ResumeTiming();
  }
  ~Game() {
    world.reset();  // before the input system it reports to
    input.reset();
    SoundManager::SetWorld(nullptr);
    GameConfig::ResetForTests();
  }
};

void BM_FrameOfHeaviestLevel(benchmark::State& state) {
  Game g(30);
  for (auto _ : state) g.Frame(state);
}
BENCHMARK(BM_FrameOfHeaviestLevel)->Unit(benchmark::kMicrosecond);
// The same frames in every run (the first 3000 of play, restarts
// included): for counting instructions with callgrind, where the timed
// benchmark's count of frames, and so the stretch of the level it covers,
// follows the machine's load.
BENCHMARK(BM_FrameOfHeaviestLevel)
    ->Name("BM_FrameOfHeaviestLevelCounted")
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// Every root canvas laid out and listed whole after the frame's own update,
// as each frame did before the update laid out only what changed: the
// difference to the benchmark above is what that saves.
struct WholeLayout : eng::System {
  std::vector<eng::Ref<eng::Canvas>> roots;  // found again once the scene changes
  void LateUpdate(eng::World& world) override {
    if (roots.empty() || !roots.front()) {
      roots.clear();
      for (const auto& o : world.objects())
        if (eng::Canvas* c = o->GetComponent<eng::Canvas>(); c && c->isRootCanvas()) roots.emplace_back(*c);
    }
    for (const auto& c : roots)
      if (c && c->isActiveAndEnabled()) c->Rebuild();
  }
};

void BM_FrameOfHeaviestLevelLaidOutWhole(benchmark::State& state) {
  Game g(30);
  WholeLayout whole;
  g.world->AddSystem(whole);
  for (auto _ : state) g.Frame(state);
  g.world->RemoveSystem(whole);
}
BENCHMARK(BM_FrameOfHeaviestLevelLaidOutWhole)->Unit(benchmark::kMicrosecond);

// A deck whose area grows with its crew (about 25 m² a crewmate, as in the
// shipped levels), so the benchmark shows the cost per crewmate and not the
// cost of crowding more of them into the same room.
std::string StressDeck(int n, std::string& schedule) {
  const int side = std::max(16, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)) * 5)) + 4);
  const int cols = side, rows = side;
  std::vector<std::string> map(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
  for (int c = 0; c < cols; ++c)
    map.front()[static_cast<std::size_t>(c)] = map.back()[static_cast<std::size_t>(c)] = '#';
  for (auto& row : map) row.front() = row.back() = '#';
  int tasks = 0;
  for (int r = 3; r < rows - 3; r += 6)
    for (int c = 3; c < cols - 3; c += 6) {
      map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 'T';
      ++tasks;
    }
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const float stride = static_cast<float>(cols - 4) / static_cast<float>(perRow);
  int placed = 0;
  for (int i = 0; i < perRow && placed < n; ++i)
    for (int j = 0; j < perRow && placed < n; ++j) {
      auto& tile = map[static_cast<std::size_t>(2 + static_cast<int>(stride * static_cast<float>(i)))]
                      [static_cast<std::size_t>(2 + static_cast<int>(stride * static_cast<float>(j)))];
      if (tile != '.') continue;
      tile = 'C';
      ++placed;
    }
  map[1][1] = 'P';
  map[1][3] = 'V';
  map[static_cast<std::size_t>(rows - 2)][static_cast<std::size_t>(cols - 2)] = 'V';
  n = placed;
  eng::json::Json crew = eng::json::Json::array();
  for (int i = 0; i < n; ++i) crew.push_back({{"taskOrders", {i % tasks, (i * 7 + 3) % tasks, (i * 13 + 5) % tasks}}});
  eng::json::Json durations = eng::json::Json::array();
  for (int k = 0; k < tasks; ++k) durations.push_back(30);
  eng::json::Json levels = eng::json::Json::array();
  for (int l = 0; l < 30; ++l) levels.push_back({{"id", l + 1}, {"tasksDuration", durations}, {"crewmates", crew}});
  schedule = eng::json::Json{{"levels", levels}}.dump();
  eng::json::Json level = {{"title", "Stress"}, {"crewmateSpeed", 2.0}, {"cameraSize", 8.0}, {"map", map}};
  return level.dump();
}

void BM_FrameWithCrew(benchmark::State& state) {
  std::string schedule;
  const std::string deck = StressDeck(static_cast<int>(state.range(0)), schedule);
  eng::Resources::Override("Levels/Level_1", deck);
  eng::Resources::Override("GameData/tasksdata", schedule);
  {
    Game g(1, 256);
    for (auto _ : state) g.Frame(state);
  }
  eng::Resources::ClearOverrides();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithCrew)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
