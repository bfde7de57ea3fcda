#pragma once
// A player that plays the game through the player's own inputs only: the
// joystick axes and presses of on-screen elements, fed to the input system
// exactly as a finger would. It reads the scene to decide, like a player
// looking at the screen: who is where, who works which task next.
//
// In a level it waits for a kill that no other crewmate will stumble on
// (judged from every crewmate's remaining task route), walks there on the
// ship's navigation mesh (through a vent when no walk leads there), presses
// the kill button, and cleans the body when the skill allows. A key on the
// level is picked up on the way while no kill is within reach and the crew
// is far from done, and left once the walk to it runs past its time. Whatever
// screen shows, in any scene and any game state, it answers as a player
// would (ScreenAnswers.h lists them). A level counts once its whole road is
// done: the reward paid and the next scene loaded.
//
// The pieces: ScreenAnswerer (the screens), LevelSteps (a level's play, in
// steps), Hunt (choosing and striking the crew), KeyFetch (the level's key),
// CrewForecast (where the crew will walk), Walker (the joystick), PacedHands
// (the presses), MiniGamePlay (the bonus game) and LevelRecord (the lines).
//
// It prints one line per level and per bonus game. A scene that runs past
// its time bound ends the run with a "gave up" line naming what showed.
#include <ostream>
#include <string>

#include "Autoplay/CrewForecast.h"
#include "Autoplay/Hunt.h"
#include "Autoplay/KeyFetch.h"
#include "Autoplay/LevelRecord.h"
#include "Autoplay/LevelSteps.h"
#include "Autoplay/MiniGamePlay.h"
#include "Autoplay/PacedHands.h"
#include "Autoplay/ScreenAnswerer.h"
#include "Autoplay/Walker.h"
#include "Config/LevelCount.h"
#include "engine/scene/World.h"

namespace eng {
class InputSystem;
}

namespace game {

class AutoplayBot : public eng::System {
 public:
  struct Options {
    int firstLevel = 1;  // 1-based, inclusive
    int lastLevel = kLevelCount;
    // Game seconds one scene may last before the bot gives up. The longest
    // shipped level, its screens included, takes about 100.
    double sceneSeconds = 300;
  };
  AutoplayBot(eng::InputSystem& input, Options options, std::ostream& out);

  void Update(eng::World& world) override;
  // Any scene load, the current scene's own included (the in-game reset, a
  // driver's "scene" line): the bot looks at the new scene from the start.
  void BeforeSceneUnload(eng::World&) override { sceneLoading_ = true; }
  void SetOptions(Options options) { options_ = options; }

  bool finished() const { return finished_; }
  bool allWon() const { return !gaveUp_ && losses_ == 0 && levelsWon_ == options_.lastLevel - options_.firstLevel + 1; }
  bool gaveUp() const { return gaveUp_; }
  int levelsWon() const { return levelsWon_; }
  int losses() const { return losses_; }

 private:
  void OnSceneChanged(eng::World& world, const std::string& scene);
  void ReportLevel(eng::World& world, const std::string& outcome, bool won);
  void Finish(eng::World& world);
  void GiveUp(eng::World& world);

  Options options_;
  std::ostream& out_;
  // The pieces, each given those it works with.
  autoplay::Walker legs_;
  autoplay::PacedHands fingers_;
  autoplay::CrewForecast crew_;
  autoplay::KeyFetch key_;
  autoplay::Hunt hunt_;
  autoplay::LevelSteps level_;
  autoplay::MiniGamePlay miniGame_;
  autoplay::ScreenAnswerer screens_;
  autoplay::LevelRecord record_;

  std::string scene_;
  bool sceneLoading_ = false;
  double sceneStart_ = 0;
  bool inLevel_ = false;
  bool finished_ = false;
  bool gaveUp_ = false;
  bool roadDone_ = false;  // the last level is won: stop at the next level scene
  int levelsWon_ = 0;
  int losses_ = 0;
  int levelsPlayed_ = 0;
};

}  // namespace game
