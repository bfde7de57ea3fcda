#include "Autoplay/Walker.h"

#include "Level/PlayerController.h"
#include "engine/core/Geometry.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"

namespace game::autoplay {
namespace {

using eng::Flat;
using eng::FlatDistance;
using eng::Vec3;

constexpr double kReplanPeriod = 0.2;
constexpr float kReachSlack = 0.8f;  // a path ending this close to the goal reaches it

}  // namespace

void Walker::Stand() { input_.SetJoystickAxes(0, 0); }

void Walker::Steer(float x, float z) { input_.SetJoystickAxes(x, z); }

eng::Vec2 Walker::stick() const { return input_.joystickAxes().value_or(eng::Vec2{}); }

void Walker::Reset() {
  path_.clear();
  pathTime_ = -1;
}

void Walker::WalkTo(eng::World& world, Vec3 target, float stopDistance) {
  const PlayerController* me = PlayerController::instance.Get();
  if (!me) return;
  const Vec3 from = me->transform().position();
  if (FlatDistance(from, target) <= stopDistance) {
    Stand();
    return;
  }
  const double now = world.time().time;
  if (pathTime_ < 0 || now - pathTime_ > kReplanPeriod || path_.empty()) {
    path_.clear();
    if (const auto* nav = eng::NavigationSystem::Of(world)) nav->CalculatePath(from, target, path_);
    // The first corner is where the walk starts: it is behind once we move.
    if (!path_.empty()) path_.erase(path_.begin());
    if (path_.empty()) path_.push_back(target);
    pathTime_ = now;
  }
  // Corners reached are done with; head for the next.
  while (path_.size() > 1 && FlatDistance(from, path_.front()) < 0.3f) path_.erase(path_.begin());
  const Vec3 aim = path_.front();
  Vec3 dir = Flat(aim - from).Normalized();
  if (dir.SqrLength() < 1e-6f) dir = Flat(target - from).Normalized();
  // Caught on a corner: no headway for a while means sidestep for a moment.
  if (FlatDistance(from, progressAt_) > 0.1f) {
    progressAt_ = from;
    progressTime_ = now;
  } else if (now - progressTime_ > 0.75 && now >= sidestepUntil_) {
    sidestepUntil_ = now + 0.35;
    sidestepSign_ = -sidestepSign_;
    progressTime_ = now;
  }
  if (now < sidestepUntil_) dir = Vec3{-dir.z, 0, dir.x} * sidestepSign_ - dir * 0.3f;
  Steer(dir.x, dir.z);
}

bool Walker::Reachable(eng::World& world, Vec3 from, Vec3 to) {
  const eng::NavigationSystem* nav = eng::NavigationSystem::Of(world);
  if (!nav) return true;  // nothing to plan with: walk straight
  bool partial = false;
  plan_.clear();
  if (!nav->CalculatePath(from, to, plan_, &partial) || plan_.empty()) return false;
  return !partial && FlatDistance(plan_.back(), to) < kReachSlack;
}

}  // namespace game::autoplay
