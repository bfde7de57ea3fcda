#pragma once
// The hunt. A few times a second it picks the crewmate whose body no other
// crewmate's route would pass near, then shadows it on foot (through a vent
// when no walk leads there) and strikes once the kill is safe, or at once
// when the crew is about to finish its work. Between strikes it goes for the
// level's key (KeyFetch), and before the last strike, which ends the level.
#include "engine/core/Math.h"

#include "engine/scene/Handle.h"

namespace eng {
class World;
}
class NpcController;
class PlayerController;

namespace game::autoplay {

class CrewForecast;
class KeyFetch;
class PacedHands;
class Walker;

class Hunt {
 public:
  // `trace`: a line of the hunt's thinking on standard error every two seconds.
  Hunt(Walker& legs, PacedHands& fingers, CrewForecast& crew, KeyFetch& key, bool trace)
      : legs_(legs), fingers_(fingers), crew_(crew), key_(key), trace_(trace) {}

  // One tick of the hunt; `levelStart` times the trace lines.
  void Step(eng::World& world, PlayerController& me, double now, double levelStart);

  // A new scene.
  void Reset();

 private:
  void Decide(eng::World& world, PlayerController& me, double now);
  void Trace(eng::World& world, const PlayerController& me, const NpcController& target, double now, double levelStart);
  // Heads for a vent that leads toward `target` and travels; false when no
  // vent helps.
  bool VentToward(eng::World& world, eng::Vec3 target, double now);

  Walker& legs_;
  PacedHands& fingers_;
  CrewForecast& crew_;
  KeyFetch& key_;
  bool trace_;
  double nextTrace_ = 0;
  double nextDecision_ = 0;
  eng::Ref<NpcController> target_;
  float targetDanger_ = 0;
  bool urgent_ = false;
  bool targetReachable_ = true;
  double standSince_ = -1;  // standing still in a vent before pressing it
};

}  // namespace game::autoplay
