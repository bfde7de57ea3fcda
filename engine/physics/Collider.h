#pragma once
// Base of every collider. Colliders live in the floor plane: world x maps to
// the physics x axis, world z to the physics y axis, and every collider is
// infinitely tall (height stays with the transform). Units are metres.
//
// A collider belongs to the nearest enabled Rigidbody on its object or its
// ancestors; without one it is a static collider that follows its transform
// by teleporting when the transform moves. Only yaw (rotation about world up)
// reaches the physics: a tilted box keeps its upright footprint.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsSystem;
class Rigidbody;

// One flat piece of a collider's footprint, in the collider object's own
// x–z frame, scale already applied.
struct ColliderShape {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  Vec2 center;       // x = local x, y = local z
  Vec2 halfExtents;  // boxes
  float radius = 0;  // circles
};

// A box in the floor plane: world x in x, world z in y.
struct FloorBox {
  Vec2 lower;
  Vec2 upper;
  bool operator==(const FloorBox&) const = default;
};

struct ColliderShapes {
  static constexpr int kMax = 3;
  std::array<ColliderShape, kMax> items{};
  int count = 0;
  void Add(const ColliderShape& s) {
    if (count < kMax) items[static_cast<std::size_t>(count++)] = s;
  }
};

class Collider : public Component {
 public:
  ~Collider() override;

  // Triggers report overlaps and block nothing. Switching takes effect at
  // once: a solid contact ends and a trigger contact begins at the next step.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);

  // Solid contacts only, set for characters: no friction (bodies slide
  // along walls) and no bounce.
  float friction() const { return friction_; }
  float bounciness() const { return bounciness_; }

  // The body this collider moves with; absent for static colliders or while
  // the collider is not in the simulation.
  Rigidbody* attachedRigidbody() const { return attached_; }
  // Enabled, on an active object and known to a physics system.
  bool inSimulation() const { return index_ >= 0; }

  // A box that holds the footprint where the physics holds it now, which is
  // where queries see it (see PhysicsSystem): exact for a static collider,
  // for one on a body the sweep of the body's last step. Absent while not
  // simulated or without shapes. A cheap test of whether a query could meet
  // the collider at all.
  std::optional<FloorBox> footprintBounds() const;

  // The footprint for the given lossy scale, in the object's frame.
  virtual void Describe(Vec3 scale, ColliderShapes& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider() = default;
  // Subclasses call this when a size changes.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;
  Rigidbody* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static colliders only
  std::array<b2Fixture*, ColliderShapes::kMax> fixtures_{};
  int fixtureCount_ = 0;
  // The fixtures built, in shape order.
  std::span<b2Fixture* const> fixtures() const { return {fixtures_.data(), static_cast<std::size_t>(fixtureCount_)}; }
  std::uint32_t id_ = 0;  // stable for the collider's life, orders contacts
  int index_ = -1;        // in the system's list while simulated

  // What the fixtures were last built from, to notice transform changes.
  Vec3 builtScale_;
  Vec3 builtOffset_;  // static: world position; attached: position in the body's frame
  float builtYaw_ = 0;
  int builtLayer_ = 0;
  // The footprint or the rules of its pairs changed since the last contact
  // pass: its trigger overlaps are looked for again. While neither side of a
  // trigger pair moved, the pair's overlap cannot have changed either.
  bool moved_ = true;
  // The transforms along the object's parent chain at the last sync. While
  // it holds, nothing the fixtures were built from changed either, and a
  // step need not work out the world pose again (walls, doors at rest and
  // zones are most colliders, and stand still). Not kept: not synced yet,
  // rebuilt, or a deeper chain.
  TransformChain<4> chain_;

  Vec3 center_;
  float friction_ = 0;
  float bounciness_ = 0;
  bool isTrigger_ = false;
};

}  // namespace eng
