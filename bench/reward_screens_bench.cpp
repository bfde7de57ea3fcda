// Cost of one frame on the lucky spin screen while the wheel turns (the wheel,
// the eight upright sectors and the countdown are all redone each frame), and
// on the daily reward screen at rest, with the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "AllocationCounter.h"
#include "Config/GameConfig.h"
#include "Game.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/GamePlayUIControl.h"
#include "UI/LuckySpin/LuckySpinControl.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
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
#include "engine/ui/UiSystem.h"

namespace {

// A whole game on its first level, with sound headless and no renderer, for one benchmark at a
// time: the constructor sets process-wide state (log, saved values, content root, clock,
// configuration) and the destructor puts back the clock and the configuration.
struct Game {
  eng::PhysicsSystem physics;
  eng::NavigationSystem navigation{256};
  eng::AnimatorSystem animators;
  eng::TweenSystem tweens;
  eng::AudioSystem audio{eng::AudioSystem::Options{.headless = true}};
  eng::AdService ads;
  eng::UiSystem ui;
  eng::RenderSystem render;
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  // Takes a reference to the world, so it has to be declared after it.
  std::unique_ptr<eng::InputSystem> input = std::make_unique<eng::InputSystem>(*world);

  Game() {
    // Setting the variable to anything, even to nothing, turns the log on.
    eng::Log::SetQuiet(std::getenv("STOWAWAY_BENCH_LOG") == nullptr);
    // Saved values live in memory, so a run neither reads nor changes a player's progress on disk.
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
    eng::DateTime noon;
    eng::DateTime::Parse("2026-03-10 12:00:00", noon);
    // A fixed clock gives the date-dependent screens the same moment in every run.
    eng::Clock::SetFixed(noon);
    GameConfig::ResetForTests();
    // The list's type is spelled out because the pointers are of different types, from which none
    // could be deduced.
    for (eng::System* s : std::initializer_list<eng::System*>{&ui, input.get(), &render, &physics, &navigation,
                                                              &animators, &tweens, &audio, &ads})
      world->AddSystem(*s);
    game::Register(*world);
    // After the reset, which would undo the change, and before the scene loads, so that the level
    // starts with both flags set.
    PlayerData& p = GameConfig::playerData();
    p.unlockedGun = p.unlockedSkillClear = true;
    world->LoadSceneNow("Level_1");
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60);
  }
  // Dereferences both pointers unchecked, so it may be called only once the level has loaded and
  // while it lives.
  GamePlayUIControl& Ui() { return *UiManager::instance->GetComponent<GamePlayUIControl>(); }
  ~Game() {
    // Left to member order, the input system would go before the world. Resetting by hand ends the
    // world first, while the systems added to it still exist; then the static pointer to it is
    // cleared, so that the next benchmark does not find a dead world.
    world.reset();
    input.reset();
    SoundManager::SetWorld(nullptr);
    GameConfig::ResetForTests();
    eng::Clock::UseSystem();
  }
};

void BM_FrameOfTurningWheel(benchmark::State& state) {
  Game g;
  UiManager::instance->ShowLuckySpin(&GameConfig::luckySpinData());
  auto& spin = *g.Ui().luckySpinControl.As<LuckySpinControl>();
  spin.SpinTo(3, 5);
  for (int i = 0; i < 30; ++i) g.world->Step(1.0f / 60);  // warm
  int frames = 0;
  long long allocations = 0;
  for (auto _ : state) {
    // Counts timed frames only. With the 30 warm-up frames, the first spin has turned for 229
    // frames, about 3.8 seconds, when it is replaced, so a spin must last longer than that.
    if (++frames % 200 == 0) {
      // Start again before the wheel stops: only turning frames are timed.
      state.PauseTiming();
      spin.SpinTo(frames % 8, 5);
      state.ResumeTiming();
    }
    // Read right around the step, so that what SpinTo allocates in the pause is not charged to a
    // frame.
    const long long before = gAllocations;
    g.world->Step(1.0f / 60);
    allocations += gAllocations - before;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfTurningWheel)->Unit(benchmark::kMicrosecond);

void BM_FrameOfDailyRewardScreen(benchmark::State& state) {
  Game g;
  UiManager::instance->ShowDailyReward(&GameConfig::playerDailyRewardData());
  // Half a simulated second for the screen to open and settle, since the frame at rest is what is
  // measured.
  for (int i = 0; i < 30; ++i) g.world->Step(1.0f / 60);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = gAllocations;
    g.world->Step(1.0f / 60);
    allocations += gAllocations - before;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfDailyRewardScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
