#pragma once
// A level's play, in steps: each either acts and ends the tick, or leaves it
// to the next. Stand while nothing is to be done (before play and after it,
// while striking, in a vent, or while a clean runs), clean the bodies when
// the skill allows, open a shut door in the way, then hunt the crew.
#include "engine/scene/Handle.h"

namespace eng {
class World;
}
class GameManager;
class NpcController;
class PlayerController;

namespace game::autoplay {

class Hunt;
class PacedHands;
class Walker;

class LevelSteps {
 public:
  LevelSteps(Walker& legs, PacedHands& fingers, Hunt& hunt) : legs_(legs), fingers_(fingers), hunt_(hunt) {}

  // One tick of play; `levelStart` times the hunt's trace lines.
  void Step(eng::World& world, double now, double levelStart);

  // A new scene.
  void Reset() { cleaning_.Reset(); }

 private:
  bool HoldStill(const GameManager& gm, const PlayerController& me, double now);
  bool CleanBodies(eng::World& world, PlayerController& me, double now);
  void OpenShutDoors(eng::World& world, PlayerController& me, double now);

  Walker& legs_;
  PacedHands& fingers_;
  Hunt& hunt_;
  eng::Ref<NpcController> cleaning_;
  double cleanUntil_ = 0;
};

}  // namespace game::autoplay
