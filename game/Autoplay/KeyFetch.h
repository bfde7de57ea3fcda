#pragma once
// Going after the level's key: a key that a walk leads to is picked up on
// the way while no kill is within reach and the crew is far from done. The
// walks to it end 25 s after the first began, so a key that cannot be got
// after all is left to the level; one behind a vent is never gone for.
#include <vector>

#include "engine/scene/Handle.h"

namespace eng {
class World;
}
class KeyController;
class PlayerController;

namespace game::autoplay {

class CrewForecast;
class Walker;

class KeyFetch {
 public:
  // Notes the keys the level laid out (before its first frame) once play starts.
  void Observe(eng::World& world);
  // The keys noted that are gone since: picked up.
  int picked() const;

  // Whether the key is worth the walk now; made with the hunt's decisions.
  void Decide(eng::World& world, Walker& legs, CrewForecast& crew, const PlayerController& me, bool urgent, double now);
  bool wanted() const { return wanted_; }
  // A step toward the key; false once there is none to go for.
  bool Step(eng::World& world, Walker& legs, double now);

  // A new scene.
  void Reset();

 private:
  KeyController* Next() const;

  std::vector<eng::Ref<KeyController>> keys_;
  bool seen_ = false;
  bool wanted_ = false;
  double giveUpAt_ = -1;  // the first walk to a key started: the walks end by then
};

}  // namespace game::autoplay
