#pragma once
// The bot's thumb on the joystick: walks the impostor along the ship's
// navigation paths, replanned a few times a second, and sidesteps for a
// moment when it makes no headway (caught on a corner).
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class InputSystem;
class World;
}  // namespace eng

namespace game::autoplay {

class Walker {
 public:
  explicit Walker(eng::InputSystem& input) : input_(input) {}

  // A step toward `target`; stands once within `stopDistance`.
  void WalkTo(eng::World& world, eng::Vec3 target, float stopDistance);
  void Stand();
  void Steer(float x, float z);
  eng::Vec2 stick() const;

  // Whether a walk leads from `from` to `to`. The walk's corners stay in
  // lastPlan() until the next call.
  bool Reachable(eng::World& world, eng::Vec3 from, eng::Vec3 to);
  const std::vector<eng::Vec3>& lastPlan() const { return plan_; }

  // A new scene: the path planned in the old one is dropped.
  void Reset();

 private:
  eng::InputSystem& input_;
  std::vector<eng::Vec3> path_;
  double pathTime_ = -1;
  eng::Vec3 progressAt_;
  double progressTime_ = 0;
  double sidestepUntil_ = 0;
  float sidestepSign_ = 1;
  std::vector<eng::Vec3> plan_;
};

}  // namespace game::autoplay
