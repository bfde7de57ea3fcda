#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

Collider::~Collider() {
  // Normally gone already through OnDisable; a collider destroyed without
  // its hooks must not stay in the simulation.
  if (system_ && index_ >= 0) system_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

// Outside the simulation, as during a subclass constructor, the new value is only stored and gets
// read when fixtures are created.
void Collider::ShapeChanged() {
  if (system_ && index_ >= 0) system_->RebuildCollider(*this);
}

void Collider::OnEnable() {
  // Looked up only while unset; if none is found, ScanWorld can still adopt the collider later.
  if (!system_) system_ = PhysicsSystem::Of(world());
  if (system_) system_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (system_) system_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (system_) system_->ForgetCollider(*this);
}

}  // namespace eng
