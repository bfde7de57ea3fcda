/*
 * Holds an agent's settings and the state of its walk, and passes changes on to the
 * NavigationSystem. Enabling finds the system and joins it; after that index_ >= 0 means listed
 * and slot_ >= 0 means present in the crowd. Changes made without a slot are only remembered, as
 * an unsent destination or a dirty flag.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/nav/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

NavMeshAgent::~NavMeshAgent() {
  // An agent destroyed while still listed has to leave the system first, or the system would keep
  // a pointer to it.
  if (system_ && index_ >= 0) system_->RemoveAgent(*this);
}

void NavMeshAgent::SetSpeed(float speed) {
  if (!std::isfinite(speed)) return;
  // Negative speeds become 0, while NaN and infinity were already ignored above.
  speed_ = speed > 0 ? speed : 0;
  ParamsChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  if (!std::isfinite(acceleration)) return;
  acceleration_ = acceleration > 0 ? acceleration : 0;
  ParamsChanged();
}

void NavMeshAgent::SetRadius(float radius) {
  if (!std::isfinite(radius)) return;
  radius_ = radius > 0.01f ? radius : 0.01f;
  ParamsChanged();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  if (isStopped_ == stopped) return;
  isStopped_ = stopped;
  ParamsChanged();
}

void NavMeshAgent::ParamsChanged() {
  paramsDirty_ = true;
  if (system_ && slot_ >= 0) system_->SendParams(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!system_ || index_ < 0 || !Finite(target)) return false;
  // The same target is sent again only if the agent has a slot and the earlier one was never sent.
  if (hasDestination_ && destination_ == target && (destinationSent_ || slot_ < 0)) return true;
  const Vec3 before = destination_;
  const bool had = hasDestination_, sent = destinationSent_, held = holding_;
  destination_ = target;
  hasDestination_ = true;
  destinationSent_ = false;
  holding_ = false;
  if (slot_ < 0) return true;  // planned once the agent is on a mesh
  // The system gets no target argument and reads it from the agent, so the fields are set
  // beforehand and put back if it refuses.
  if (system_->SendDestination(*this, sent && had)) {
    // The hold was cleared above, so the crowd needs the parameters again.
    if (held) system_->SendParams(*this);
    return true;
  }
  destination_ = before;
  hasDestination_ = had;
  destinationSent_ = sent;
  holding_ = held;
  return false;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  destinationSent_ = false;
  // Remembered because holding_ must be cleared before SendParams runs.
  const bool held = holding_;
  holding_ = false;
  if (system_ && slot_ >= 0) {
    system_->Relocate(*this, transform().position(), false);
    if (held) system_->SendParams(*this);
  }
}

bool NavMeshAgent::pathPending() const { return system_ && index_ >= 0 && system_->PathPending(*this); }
bool NavMeshAgent::hasPath() const { return system_ && index_ >= 0 && system_->HasPath(*this); }
bool NavMeshAgent::pathPartial() const { return system_ && index_ >= 0 && system_->PathPartial(*this); }
float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  if (!system_ || index_ < 0) return std::numeric_limits<float>::infinity();
  return system_->RemainingDistance(*this);
}
Vec3 NavMeshAgent::velocity() const { return system_ && slot_ >= 0 ? system_->Velocity(*this) : Vec3{}; }
bool NavMeshAgent::isOnNavMesh() const { return system_ && slot_ >= 0 && system_->OnMesh(*this); }

bool NavMeshAgent::Warp(Vec3 position) {
  if (!Finite(position)) return false;
  if (!system_ || index_ < 0 || !system_->navMesh().valid()) {
    transform().SetPosition(position);
    lastPosition_ = transform().position();
    return false;
  }
  if (slot_ < 0) {
    const Vec3 before = transform().position();
    transform().SetPosition(position);
    // Place takes no position either, so the transform is moved first and restored on failure.
    if (system_->Place(*this)) {
      ResetPath();
      return true;
    }
    transform().SetPosition(before);
    return false;
  }
  if (!system_->Relocate(*this, position, false)) return false;
  hasDestination_ = false;
  destinationSent_ = false;
  if (holding_) {
    holding_ = false;
    system_->SendParams(*this);
  }
  return true;
}

void NavMeshAgent::OnEnable() {
  if (!system_) system_ = NavigationSystem::Of(world());
  if (system_) system_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  // system_ is kept, so enabling again skips the lookup.
  if (system_) system_->RemoveAgent(*this);
  hasDestination_ = false;
  destinationSent_ = false;
  holding_ = false;
}

}  // namespace eng
