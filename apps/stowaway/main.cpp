// Stowaway: the game's executable. It wires the engine's systems to a world,
// registers the game's scenes and runs the window, the headless loop or a
// script.
#include <cstdio>
#include <iostream>
#include <string>

#include "Game.h"
#include "GameState.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Url.h"
#include "engine/tween/TweenSystem.h"
#include "engine/scene/World.h"
#include "engine/core/Store.h"

int main(int argc, char** argv) {
  eng::AppOptions options = eng::ParseAppOptions(argc, argv);
  const bool headless = options.headless || !options.script.empty() || !options.screenshot.empty();
  if (const char* content = std::getenv("STOWAWAY_CONTENT_DIR"); content && *content) {
    eng::Resources::SetRoot(content);
  } else {
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  }
  const std::string dataDir = options.dataDir.empty() ? eng::DefaultDataDirectory() : options.dataDir;

  // Systems outlive the world the app owns, so they are made first.
  eng::PhysicsSystem physics;
  eng::NavigationSystem navigation;
  eng::AnimatorSystem animators;
  eng::TweenSystem tweens;
  eng::AudioSystem audio(eng::AudioSystem::Options{.headless = headless});
  eng::AdService ads;
  eng::AnalyticsService analytics(dataDir);
  if (headless) eng::InstallUrlOpener(std::make_unique<eng::RecordingUrlOpener>());

  eng::App app(options, game::kTitle);
  app.InstallStore();
  eng::World& world = app.world();
  for (eng::System* s : std::initializer_list<eng::System*>{&physics, &navigation, &animators, &tweens, &audio, &ads, &analytics})
    world.AddSystem(*s);
  app.focusChanged.Add([&audio](bool focused) {
    audio.SetPaused(!focused);
    audio.SetMuted(!focused);
  });
  app.script().adsHook = [&ads](eng::ScriptDriver::AdAnswer answer) {
    switch (answer) {
      case eng::ScriptDriver::AdAnswer::Complete: ads.SetMode(eng::AdMode::Complete); break;
      case eng::ScriptDriver::AdAnswer::Close: ads.SetMode(eng::AdMode::Close); break;
      case eng::ScriptDriver::AdAnswer::Unavailable: ads.SetMode(eng::AdMode::Unavailable); break;
    }
  };
  app.script().stateHook = [](eng::World& w) { return game::DumpState(w); };
  return app.Run([](eng::World& w) { return std::string(game::Register(w)); });
}
