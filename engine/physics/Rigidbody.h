#pragma once
// A body that moves its object in the floor plane. Dynamic bodies are moved
// by their velocity and pushed by contacts, and the physics writes their
// transform after each step (x and z; the height stays as it is). Kinematic
// bodies follow their transform or MovePosition, sweeping so that they push
// dynamic bodies out of the way, and are never pushed themselves.
//
// Velocities are metres per second; only x and z reach the physics.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace eng {

class PhysicsSystem;

enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) { return (set & flags) == flags; }

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  // y is always 0: there is no vertical motion. A kinematic body keeps the
  // value but is not moved by it.
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  // Degrees per second about world up.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);

  // Kept for the game's logic: there is no vertical physics, so gravity
  // never moves a body either way.
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity) { useGravity_ = gravity; }

  // Frozen position axes are not moved by the physics (freezing both x and
  // z makes the body immovable, like a wall); FreezeRotationY keeps contacts
  // from turning it. The x and z rotation axes have no effect.
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  float mass() const { return mass_; }
  // Linear and angular damping, per second.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  // Moves to `target` during the next physics step, stopped by walls for a
  // dynamic body. The height is ignored.
  void MovePosition(Vec3 target);

  bool inSimulation() const { return index_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsSystem;
  void Push();  // sends the settings to the physics body

  PhysicsSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  int index_ = -1;

  // The transform pose the physics last wrote or read, to notice moves made
  // by game code.
  Vec3 syncedPosition_;
  Quat syncedRotation_;
  Vec3 moveTarget_;
  bool hasMoveTarget_ = false;
  // The physics pose at the last contact pass (x, y, angle): a body that
  // stood still keeps its colliders' trigger pairs without a new look.
  float pairedX_ = 0;
  float pairedY_ = 0;
  float pairedAngle_ = 0;
  bool pairMoved_ = false;
  // A kinematic body that ended its last step where its transform put it,
  // its shapes' boxes worked out there and nothing left of a sweep: while it
  // stands still, a step leaves it exactly as it is, so it may sleep through
  // the step instead of being integrated and synchronised for nothing (see
  // BeforeStep).
  bool settled_ = false;
  bool still_ = false;  // this step: no velocity of any kind
  // Bodies in the simulation in the order they were made (see BeforeStep).
  std::uint64_t serial_ = 0;

  Vec3 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace eng
