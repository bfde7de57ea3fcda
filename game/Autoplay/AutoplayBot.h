#pragma once
// A player that plays the game through the player's own inputs only: the
// joystick axes and presses of on-screen elements, fed to the input system
// exactly as a finger would. It reads the scene to decide, like a player
// looking at the screen: who is where, who works which task next.
//
// In a level it waits for a kill that no other crewmate will stumble on
// (judged from every crewmate's remaining task route), walks there on the
// ship's navigation mesh (through a vent when no walk leads there), presses
// the kill button, and cleans the body when the skill allows. Whatever
// screen shows, in any scene and any game state, it answers as a player
// would (ScreenAnswers.h lists them). A level counts once its whole road is
// done: the reward paid and the next scene loaded.
//
// It prints one line per level and per bonus game. A scene that runs past
// its time bound ends the run with a "gave up" line naming what showed.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Autoplay/ScreenAnswers.h"
#include "Config/LevelCount.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace eng {
class InputSystem;
class Button;
}  // namespace eng
class GameManager;
class KeyController;
class NpcController;
class PlayerController;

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
  void SetOptions(Options options) { options_ = options; }

  bool finished() const { return finished_; }
  bool allWon() const { return !gaveUp_ && losses_ == 0 && levelsWon_ == options_.lastLevel - options_.firstLevel + 1; }
  bool gaveUp() const { return gaveUp_; }
  int levelsWon() const { return levelsWon_; }
  int losses() const { return losses_; }

 private:
  struct LevelStats {
    int level = 0;
    int crewmates = 0;
    int kills = 0;
    int ventTrips = 0;
    int cleans = 0;
    int keys = 0;  // keys picked up
    double startTime = 0;
    double wonTime = -1;  // when the last crewmate was seen dead
    bool reported = false;
    bool broken = false;  // the level file cannot be played
  };

  void OnSceneChanged(eng::World& world, const std::string& scene);
  // Counts kills, cleans and vent trips, and notes the win.
  void ObserveLevel(eng::World& world);
  // A level's play, in steps: stand while nothing is to be done, clean the
  // bodies, open shut doors, hunt the crew.
  void PlayLevel(eng::World& world);
  bool HoldStill(const GameManager& gm, const PlayerController& me, double now);
  bool CleanBodies(eng::World& world, PlayerController& me, double now);
  void OpenShutDoors(eng::World& world, PlayerController& me, double now);
  void Hunt(eng::World& world, PlayerController& me, double now);
  // Whether a key is worth the walk now (decided with the hunt's choice).
  bool WantKey(eng::World& world, const PlayerController& me, double now);
  // Walks to the key; false once there is none to go for.
  bool FetchKey(eng::World& world, double now);
  void PlayMiniGame(eng::World& world);
  // Answers the topmost screen that shows; false when none does.
  bool AnswerScreens(eng::World& world);
  void ReportLevel(eng::World& world, const std::string& outcome, bool won);
  void Finish(eng::World& world);
  void GiveUp(eng::World& world);

  struct CrewRoute {
    NpcController* npc;
    std::vector<eng::Vec3> route;
  };
  std::vector<eng::Vec3> Route(eng::World& world, const NpcController& npc) const;
  std::vector<CrewRoute> CrewRoutes(eng::World& world) const;
  static float DangerFrom(const std::vector<CrewRoute>& routes, eng::Vec3 body, const NpcController* victim);

  // Decisions in a level.
  NpcController* ChooseTarget(eng::World& world, float& danger) const;
  float RemainingCrewTime(eng::World& world) const;
  void WalkTo(eng::World& world, eng::Vec3 target, float stopDistance);
  bool Reachable(eng::World& world, eng::Vec3 from, eng::Vec3 to) const;
  // Heads for a vent that leads toward `target` and travels; false when no
  // vent helps.
  bool VentToward(eng::World& world, eng::Vec3 target);
  void Stand();

  eng::InputSystem& input_;
  Hands hands_;
  Options options_;
  std::ostream& out_;
  std::string scene_;
  LevelStats stats_;
  bool inLevel_ = false;
  bool finished_ = false;
  bool gaveUp_ = false;
  bool roadDone_ = false;  // the last level is won: stop at the next level scene
  autoplay::ScreenScene screens_;
  std::string screen_;  // the screen showing now, for the lines
  double screenSince_ = 0;
  int levelsWon_ = 0;
  int losses_ = 0;
  int levelsPlayed_ = 0;
  double nextDecision_ = 0;
  float targetDanger_ = 0;
  bool urgent_ = false;
  bool targetReachable_ = true;
  double standSince_ = -1;  // standing still in a vent before pressing it
  bool trace_ = false;      // STOWAWAY_BOT_TRACE: a line of the bot's thinking every two seconds
  double nextTrace_ = 0;
  double nextPress_ = 0;
  double sceneStart_ = 0;
  eng::Ref<NpcController> target_;
  eng::Ref<NpcController> cleaning_;
  // The keys the level laid out, seen once play starts.
  std::vector<eng::Ref<KeyController>> keys_;
  bool keysSeen_ = false;
  bool keyWanted_ = false;
  double keyGiveUpAt_ = -1;  // the first walk to a key started: it ends by then
  bool wasKilling_ = false;
  bool wasVenting_ = false;
  double cleanUntil_ = 0;
  std::vector<eng::Vec3> path_;
  double pathTime_ = -1;
  int fruitsSeen_ = 0;
  eng::Vec3 progressAt_;
  double progressTime_ = 0;
  double sidestepUntil_ = 0;
  float sidestepSign_ = 1;
  // Paths between two task points of the level, planned once.
  mutable std::map<std::pair<int, int>, std::vector<eng::Vec3>> segments_;
  mutable std::vector<eng::Vec3> scratch_;
};

}  // namespace game
