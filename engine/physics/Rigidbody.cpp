/*
 * Keeps a body's settings and velocities on the component and passes them to Box2D while the body
 * is in the simulation. OnEnable joins the world's PhysicsSystem and OnDisable leaves it. For a
 * dynamic body the velocity getters read the b2Body; otherwise they return the stored values,
 * which the setters update in either case. Changed settings go through Push, which saves the
 * simulated velocity before the system applies them.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {
// See PhysicsSystem.cpp: physics angles turn opposite to yaw.
float ToPhysicsAngular(float degreesPerSecond) { return -degreesPerSecond * kDeg2Rad; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (system_ && index_ >= 0) system_->RemoveBody(*this);
}

Vec3 Rigidbody::velocity() const {
  if (body_ && body_->GetType() == b2_dynamicBody && !isKinematic_) {
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, 0, v.y};
  }
  return velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.z)) return;
  velocity_ = {velocity.x, 0, velocity.z};
  if (!body_ || isKinematic_ || body_->GetType() != b2_dynamicBody) return;
  b2Vec2 v(velocity.x, velocity.z);
  // Frozen axes are dropped only on the way to Box2D: with FreezePositionX, (3, 9, 4) is stored as
  // (3, 0, 4) and sent as (0, 4).
  if (HasAll(constraints_, RigidbodyConstraints::FreezePositionX)) v.x = 0;
  if (HasAll(constraints_, RigidbodyConstraints::FreezePositionZ)) v.y = 0;
  body_->SetLinearVelocity(v);
}

float Rigidbody::angularVelocity() const {
  if (body_ && body_->GetType() == b2_dynamicBody && !isKinematic_) return -body_->GetAngularVelocity() * kRad2Deg;
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  angularVelocity_ = degreesPerSecond;
  if (!body_ || isKinematic_ || body_->GetType() != b2_dynamicBody) return;
  if (HasAll(constraints_, RigidbodyConstraints::FreezeRotationY)) return;
  body_->SetAngularVelocity(ToPhysicsAngular(degreesPerSecond));
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  Push();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints_ == constraints) return;
  constraints_ = constraints;
  Push();
}

void Rigidbody::SetDrag(float drag) {
  // NaN fails the comparison too, so it becomes 0 like a negative value.
  drag_ = drag > 0 ? drag : 0;
  Push();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag > 0 ? drag : 0;
  Push();
}

void Rigidbody::MovePosition(Vec3 target) {
  // Only noted here; a second call before the step replaces the first.
  moveTarget_ = target;
  hasMoveTarget_ = true;
}

void Rigidbody::Push() {
  if (!system_ || index_ < 0) return;
  // Keep what the simulation did to the velocity so far.
  if (body_ && body_->GetType() == b2_dynamicBody) {
    // The test above asks the b2Body, not isKinematic_: SetIsKinematic(true) has already set the
    // flag, while the body is still dynamic and holds the velocity to keep.
    const b2Vec2 v = body_->GetLinearVelocity();
    velocity_ = {v.x, 0, v.y};
    angularVelocity_ = -body_->GetAngularVelocity() * kRad2Deg;
  }
  system_->UpdateBody(*this);
}

void Rigidbody::OnEnable() {
  if (!system_) system_ = PhysicsSystem::Of(world());
  if (system_) system_->AddBody(*this);
  // The steps move the body: it is drawn blended between them.
  world().motion().Track(transform());
}

void Rigidbody::OnDisable() {
  if (system_) system_->RemoveBody(*this);
  world().motion().Untrack(transform());
}

void Rigidbody::OnDestroy() {}

}  // namespace eng
