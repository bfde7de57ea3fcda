#pragma once
// A level of the real game on the engine's systems, headless or drawn by the
// software renderer at 720 x 1280, for the benchmarks that cost whole frames.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "Config/GameConfig.h"
#include "Game.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Store.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace bench {

struct LevelGame {
  struct Options {
    bool drawn = false;    // a software renderer draws every frame
    bool audible = false;  // a real (dummy-driver) sound device instead of the null one
  };

  eng::PhysicsSystem physics;
  eng::NavigationSystem navigation{256};
  eng::AnimatorSystem animators;
  eng::TweenSystem tweens;
  eng::AudioSystem audio;
  eng::AdService ads;
  eng::UiSystem ui;
  std::unique_ptr<eng::SoftwareTarget> target;
  eng::RenderSystem render;
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  std::unique_ptr<eng::InputSystem> input = std::make_unique<eng::InputSystem>(*world);
  int level = 1;

  static eng::AudioSystem::Options AudioOptions(const Options& o) {
    if (o.audible) setenv("SDL_AUDIODRIVER", "dummy", 1);
    return eng::AudioSystem::Options{.headless = !o.audible};
  }

  explicit LevelGame(int levelNumber) : LevelGame(levelNumber, Options{false, false}) {}
  LevelGame(int levelNumber, Options o) : audio(AudioOptions(o)), level(levelNumber) {
    eng::Log::SetQuiet(std::getenv("STOWAWAY_BENCH_LOG") == nullptr);
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
    GameConfig::ResetForTests();
    if (o.drawn) {
      target = eng::SoftwareTarget::Create(eng::Screen::kWidth, eng::Screen::kHeight);
      if (target) render.SetRenderer(target->renderer());
    }
    for (eng::System* s : std::initializer_list<eng::System*>{&ui, input.get(), &render, &physics, &navigation,
                                                              &animators, &tweens, &audio, &ads})
      world->AddSystem(*s);
    game::Register(*world);
    if (o.audible) SoundManager::MakeClipsAhead(*world);  // as the game's start does
    GameConfig::playerData().SetLevel(level - 1);
  }
  LevelGame(const LevelGame&) = delete;
  LevelGame& operator=(const LevelGame&) = delete;

  std::string sceneName() const { return "Level_" + std::to_string(level); }
  // The level's start screen, waiting for the first tap.
  void ToStartScreen() {
    world->LoadSceneNow(sceneName());
    for (int i = 0; i < 3; ++i) Frame();
  }
  // The start screen left up until the level's hidden screens are readied in
  // its spare frames (a few seconds of a player's first look): what follows
  // is timed in the steady state, not beside that one-off work.
  void ToSettledStartScreen() {
    ToStartScreen();
    eng::GameObject* uiObject = world->Find("UI");
    eng::Canvas* canvas = uiObject ? uiObject->GetComponent<eng::Canvas>() : nullptr;
    for (int i = 0; canvas && canvas->readyingLeft() && i < 5000; ++i) Frame();
  }
  // Into the thick of it: the crew walking and working.
  void ToPlay(bool settled = false) {
    if (settled)
      ToSettledStartScreen();
    else
      ToStartScreen();
    if (UiManager::instance) UiManager::instance->play();
    for (int i = 0; i < 120; ++i) Frame();
  }
  // One frame as the window runs it: simulate, draw, end of frame.
  void Frame() {
    world->BeginFrame(1.0f / 60);
    if (render.drawing()) {
      render.Render(*world);
      SDL_RenderFlush(render.renderer());
    }
    world->EndOfFrame();
  }
  bool inLevel() const { return world->activeSceneName() == sceneName(); }
  // One frame of play; a level that ended (the crew finished) starts again
  // off the clock, so every timed frame is a frame of play.
  void PlayFrame(benchmark::State& state) {
    Frame();
    if (inLevel()) return;
    state.PauseTiming();
    ToPlay();
    state.ResumeTiming();
  }
  ~LevelGame() {
    world.reset();  // before the input system it reports to
    input.reset();
    render.SetRenderer(nullptr);
    SoundManager::SetWorld(nullptr);
    GameConfig::ResetForTests();
  }
};

}  // namespace bench
