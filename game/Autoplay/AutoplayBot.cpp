/*
 * Drives the bot frame by frame and keeps the tally of the whole run. Update settles a scene
 * change first, then the time bound, then lets the key and the record observe, and only then acts:
 * a screen on top takes the frame, otherwise the level or the bonus game gets its step.
 * OnSceneChanged closes the old level's record before wiping the pieces, because the outcome is
 * judged partly by which scene follows. Both endings go through Finish, after which Update does
 * nothing.
 */
#include "Autoplay/AutoplayBot.h"

#include <cstdio>
#include <cstdlib>

#include "Config/GameConfig.h"
#include "Level/GameManager.h"
#include "Models/PlayerData.h"

namespace game {

// Members are initialised in the order the header declares them, so legs_, fingers_, crew_ and
// key_ must stay above hunt_, and hunt_ above level_.
AutoplayBot::AutoplayBot(eng::InputSystem& input, Options options, std::ostream& out)
    : options_(options),
      out_(out),
      legs_(input),
      fingers_(input),
      // STOWAWAY_BOT_TRACE: a line of the hunt's thinking every two seconds.
      hunt_(legs_, fingers_, crew_, key_, std::getenv("STOWAWAY_BOT_TRACE") != nullptr),
      level_(legs_, fingers_, hunt_) {}

void AutoplayBot::Update(eng::World& world) {
  if (finished_) return;
  // Comparing names alone would miss a reload of the same scene; sceneLoading_ catches it.
  if (sceneLoading_ || world.activeSceneName() != scene_) OnSceneChanged(world, world.activeSceneName());
  if (finished_) return;
  const double now = world.time().time;
  if (now - sceneStart_ > options_.sceneSeconds) {
    GiveUp(world);
    return;
  }
  if (inLevel_) {
    // The key is observed first because the record takes its picked() in the same frame.
    key_.Observe(world);
    record_.Observe(world, key_.picked());
  }
  // Whatever shows on top is answered first, in any scene and any state.
  if (screens_.Answer(world, fingers_, now, sceneStart_)) {
    if (inLevel_ && screens_.showing() == "BrokenLevel") record_.broken = true;
    legs_.Stand();
    return;
  }
  if (scene_.rfind("Level_", 0) == 0) {
    level_.Step(world, now, record_.startTime);
  } else if (scene_ == "MiniGame") {
    miniGame_.Step(world, legs_);
  }
}

void AutoplayBot::OnSceneChanged(eng::World& world, const std::string& scene) {
  sceneLoading_ = false;
  const double now = world.time().time;
  const bool toLevel = scene.rfind("Level_", 0) == 0;
  if (inLevel_ && !record_.reported && record_.broken) {
    // Neither won nor lost: the player could only play on.
    record_.reported = true;
    out_ << "level " << record_.level << ": cannot be played, played on\n";
    out_.flush();
    if (record_.level == options_.lastLevel) roadDone_ = true;
  }
  // The win is tested before the same-scene case, so a won level that loads itself again is
  // reported as won, not restarted.
  if (inLevel_ && !record_.reported) {
    if (scene == "EjectScene") {
      ReportLevel(world, "lost: a crewmate found a body", false);
    } else if (scene == "ReportScene") {
      ReportLevel(world, "lost: the crew finished its tasks", false);
    } else if (record_.wonTime >= 0) {
      // The whole road of the win is done: paid, and the next scene is here.
      ReportLevel(world, "won", true);
    } else if (scene == scene_) {
      // The level was loaded again before it ended: it starts over.
      record_.reported = true;
      out_ << "level " << record_.level << ": restarted\n";
      out_.flush();
      // A restart uses up an attempt without counting as a loss.
      ++levelsPlayed_;
    } else {
      ReportLevel(world, "lost: the level was left unfinished", false);
    }
  }
  if (scene_ == "MiniGame") {
    out_ << "MiniGame: slashed " << miniGame_.fruits() << " fruits, money " << GameConfig::playerData().money << "\n";
    out_.flush();
  }
  scene_ = scene;
  sceneStart_ = now;
  inLevel_ = toLevel;
  screens_.Reset();
  hunt_.Reset();
  level_.Reset();
  key_.Reset();
  legs_.Reset();
  miniGame_.Reset();
  crew_.Reset();
  legs_.Stand();
  // The limit is three attempts per level, pooled over the run: for levels 3 to 5 the span is 3,
  // so the next level scene after 9 counted attempts ends it. A level closed as broken adds
  // nothing to that count.
  const int span = options_.lastLevel - options_.firstLevel + 1;
  // Losses are retried; a level that keeps failing ends the run.
  if (toLevel && (roadDone_ || levelsPlayed_ >= span * 3)) {
    Finish(world);
    return;
  }
  if (inLevel_) {
    record_ = {};
    // Skips the six characters of "Level_", so "Level_12" gives 12; without digits there the
    // result is 0.
    record_.level = std::atoi(scene.c_str() + 6);
    record_.startTime = now;
  }
}

void AutoplayBot::ReportLevel(eng::World& world, const std::string& outcome, bool won) {
  record_.reported = true;
  // A win is timed by wonTime, so whatever passes between it and this scene change is left out; a
  // loss is timed to now.
  out_ << record_.Line(outcome, won ? record_.wonTime : world.time().time) << "\n";
  out_.flush();
  if (won) {
    ++levelsWon_;
  } else {
    ++losses_;
  }
  ++levelsPlayed_;
  if (won && record_.level == options_.lastLevel) roadDone_ = true;
}

void AutoplayBot::Finish(eng::World& world) {
  finished_ = true;
  legs_.Stand();
  world.Quit();
}

void AutoplayBot::GiveUp(eng::World& world) {
  const double now = world.time().time;
  const std::string where = inLevel_ ? "level " + std::to_string(record_.level) : scene_;
  const std::string& screen = screens_.showing();
  std::string what;
  if (!screen.empty()) {
    what = "stuck on the " + screen + " screen";
  } else if (inLevel_) {
    what = "still playing, kills " + std::to_string(record_.kills) + " of " + std::to_string(record_.crewmates);
  } else {
    what = "no screen to answer";
  }
  if (!screen.empty()) {
    char shown[64];
    std::snprintf(shown, sizeof shown, " for %.1f s", now - screens_.shownSince());
    what += shown;
  }
  if (const GameManager* gm = GameManager::instance.Get(); gm && inLevel_) {
    const char* state = gm->currentState == GameManager::GameState::play  ? "play"
                        : gm->currentState == GameManager::GameState::end ? "end"
                                                                          : "wait";
    what += std::string(", state ") + state;
  }
  char line[320];
  std::snprintf(line, sizeof line, "%s: gave up after %.1f s in the scene (bound %g s): %s", where.c_str(),
                now - sceneStart_, options_.sceneSeconds, what.c_str());
  out_ << line << "\n";
  out_.flush();
  // This flag alone makes allWon() false, since giving up adds no loss.
  gaveUp_ = true;
  Finish(world);
}

}  // namespace game
