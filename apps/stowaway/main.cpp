// Stowaway: the game's executable. It wires the engine's systems to a world,
// registers the game's scenes and runs the window, the headless loop or a
// script.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "Autoplay/AutoplayBot.h"
#include "Config/GameConfig.h"
#include "Game.h"
#include "GameState.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenKeys.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/app/AppOptions.h"
#include "engine/app/ContentLocation.h"
#include "engine/app/Display.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Store.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Url.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/AdPanel.h"

namespace {

constexpr const char* kLogFile = "stowaway.log";
constexpr const char* kUsage = "Usage: stowaway [OPTION]...";

void PrintHelp() {
  std::cout << kUsage << "\n"
            << "Play the impostor on a spaceship: sneak up on the crew and take them out one by one.\n\n"
            << eng::AppOptionsHelp() << "  --autoplay          let the bot play from the saved profile\n"
            << "  --levels A-B        the levels the bot plays (1-" << game::kLevelCount << ")\n"
            << "\nEnvironment: STOWAWAY_CONTENT_DIR (the game's content), STOWAWAY_DATA_DIR (the data\n"
            << "directory, else $XDG_DATA_HOME/stowaway), STOWAWAY_LOG (debug, info, warning, error).\n";
}

struct GameFlags {
  bool autoplay = false;
  bool levelsGiven = false;  // --levels named the levels to play
  game::AutoplayBot::Options levels;
  std::vector<std::string> errors;
};

// The game's own flags, from what the engine left: --autoplay, --levels A-B.
GameFlags ParseGameFlags(const std::vector<std::string>& rest) {
  GameFlags flags;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--autoplay") {
      flags.autoplay = true;
    } else if (rest[i] == "--levels" && i + 1 >= rest.size()) {
      flags.errors.push_back("--levels needs a value");
    } else if (rest[i] == "--levels") {
      int a = 0, b = 0;
      char tail = 0;
      const std::string& range = rest[++i];
      const int n = std::sscanf(range.c_str(), "%d-%d%c", &a, &b, &tail);
      if (n == 1) b = a;
      if ((n != 1 && n != 2) || a < 1 || b < a || b > game::kLevelCount) {
        flags.errors.push_back("--levels takes a range such as 1-30 within 1.." + std::to_string(game::kLevelCount));
      } else {
        flags.levels.firstLevel = a;
        flags.levels.lastLevel = b;
        flags.levelsGiven = true;
      }
    } else {
      flags.errors.push_back("unknown option " + rest[i]);
    }
  }
  return flags;
}

// Every log line goes to the data directory's log file; the terminal shows
// warnings and errors, and the diagnostic lines too with --verbose or
// STOWAWAY_LOG=debug.
void StartLog(const eng::AppOptions& options, const std::string& dataDir) {
  eng::LogLevel terminal = eng::LogLevel::Warning;
  if (const char* env = std::getenv("STOWAWAY_LOG"); env && *env) {
    if (auto level = eng::Log::ParseLevel(env)) {
      terminal = *level;
    } else {
      std::cerr << "STOWAWAY_LOG takes debug, info, warning or error, not \"" << env << "\"\n";
    }
  }
  if (options.verbose) terminal = eng::LogLevel::Info;
  eng::Log::SetTerminalLevel(terminal);
  const std::string file = (std::filesystem::path(dataDir) / kLogFile).string();
  if (!eng::Log::StartFile(file)) eng::Log::Warning("Cannot write the log file " + file);
}

}  // namespace

int main(int argc, char** argv) {
  eng::AppOptions options = eng::ParseAppOptions(argc, argv);
  GameFlags flags = ParseGameFlags(options.rest);
  if (options.help) {
    PrintHelp();
    return 0;
  }
  if (options.version) {
    std::cout << "stowaway " << STOWAWAY_VERSION << "\n";
    return 0;
  }
  flags.errors.insert(flags.errors.begin(), options.errors.begin(), options.errors.end());
  if (!flags.errors.empty()) {
    for (const std::string& e : flags.errors) std::cerr << "stowaway: " << e << "\n";
    std::cerr << kUsage << " (stowaway --help lists them)\n";
    return 2;
  }
  const eng::ContentLocation content =
      eng::FindContentDirectory("STOWAWAY_CONTENT_DIR", STOWAWAY_CONTENT_FROM_BIN, argc > 0 ? argv[0] : "");
  if (content.directory.empty()) {
    std::cerr << "stowaway: cannot find the game's content: " << content.problem << "\n";
    return 1;
  }
  eng::Resources::SetRoot(content.directory);
  // Without a display the game falls back to headless play: no sound device then either.
  const bool headless =
      options.headless || !options.script.empty() || !options.screenshot.empty() || !eng::DisplayAvailable();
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
  // A second game on the same data directory stops here, before it touches
  // the running game's log.
  if (!app.InstallStore()) return 3;
  StartLog(options, dataDir);
  eng::Log::Info("Content: " + content.directory);
  eng::World& world = app.world();
  for (eng::System* s :
       std::initializer_list<eng::System*>{&physics, &navigation, &animators, &tweens, &audio, &ads, &analytics})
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

  // Enter, Space and a controller's A press the screen's main button; Escape and B go back.
  game::ScreenKeys::Install(world, app.input());
  // The autoplay bot plays through the same input path as a player.
  game::AutoplayBot bot(app.input(), flags.levels, std::cout);
  auto startBot = [&] {
    world.AddSystem(bot);
    PlayerData& profile = GameConfig::playerData();
    // The profile's next level (a saved 30 has wrapped to the first).
    const int next = profile.level >= 0 && profile.level < game::kLevelCount ? profile.level + 1 : 1;
    if (!flags.levelsGiven || (next >= flags.levels.firstLevel && next <= flags.levels.lastLevel)) {
      // From the profile's next level: what is left of the levels asked for.
      flags.levels.firstLevel = next;
      bot.SetOptions(flags.levels);
    } else {
      // The profile stands outside the levels asked for: it is moved to the first of them.
      profile.SetLevel(flags.levels.firstLevel - 1);
    }
  };
  if (flags.autoplay) startBot();
  app.onNoDisplay = [&](eng::App&, const std::string& why) {
    std::cout << "No display (" << why << "): the autoplay bot plays the next levels headless.\n";
    if (!flags.autoplay) {
      // Three levels on from the saved one (a saved 30 has wrapped to the first).
      const int saved = GameConfig::playerData().level;
      const int first = saved >= 0 && saved < game::kLevelCount ? saved + 1 : 1;
      flags.levels.firstLevel = first;
      flags.levels.lastLevel = std::min(first + 2, game::kLevelCount);
      bot.SetOptions(flags.levels);
      startBot();
      flags.autoplay = true;
    }
  };
  const int rc = app.Run([&ads](eng::World& w) {
    const std::string first = game::Register(w);
    SoundManager::MakeClipsAhead(w);
    eng::AdPanel::Create(w, ads);
    return first;
  });
  world.RemoveSystem(bot);
  if (rc != 0 || !flags.autoplay) return rc;
  std::cout << "autoplay: " << bot.levelsWon() << " levels won, " << bot.losses() << " lost"
            << (bot.gaveUp() ? ", gave up" : "") << "\n";
  return bot.allWon() ? 0 : 1;
}
