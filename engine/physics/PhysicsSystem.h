#pragma once
// Floor-plane physics for a World: add it with world.AddSystem(physics)
// before the world's objects, and keep it alive longer than the world.
//
// Each physics step it (1) reads transforms that game code moved into the
// bodies and static colliders, (2) advances the simulation, (3) writes the
// dynamic bodies back to their transforms and (4) delivers the contacts:
// OnTriggerEnter/Stay/Exit and OnCollisionEnter/Stay/Exit go to every active
// and enabled component of the collider's object and, when the collider sits
// on a child of its rigidbody, of the rigidbody's object too.
//
// Contact rules, as a top-down game expects them:
//  - a trigger pair needs at least one side on a rigidbody (kinematic counts);
//  - a solid pair needs at least one dynamic body (kinematic bodies pass
//    through walls and each other, and push dynamic bodies);
//  - two colliders of the same body never touch;
//  - layers that do not collide and ignored pairs have no contact at all.
// A collider that is disabled, deactivated or destroyed ends its contacts
// at once: the other side receives the Exit (the leaving side does not). No
// Exit is sent for colliders torn down by a scene load.
//
// Game code runs only between simulation steps, so callbacks may change
// anything (switch triggers, move, create and disable colliders); contact
// bookkeeping changed from inside a callback settles after the callbacks.
//
// Queries (raycasts, overlaps) see bodies as of the last step and static
// colliders as of the last step or their creation; SyncTransforms() brings
// moved transforms in first when that matters.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/scene/World.h"

namespace eng {

class Collider;
class Rigidbody;

class PhysicsSystem : public System {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The world's physics, if it has one.
  static PhysicsSystem* Of(const World& world) { return world.GetSystem<PhysicsSystem>(); }

  // Whether objects on layers a and b touch (both directions). Every pair
  // collides by default. Layers outside 0..31 are logged and ignored; an
  // object whose own layer is out of range counts as layer 0.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // No contact of any kind between these two colliders while both live.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

  // The closest collider along the ray in the floor plane (the height of
  // origin and direction is ignored; maxDistance is measured in the plane).
  // Colliders containing the origin are not hit; triggers only when asked.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;

  // Colliders whose footprint overlaps the circle, appended to `out` in a
  // stable order (each once). Returns how many were appended.
  int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask = kAllLayers,
                    bool hitTriggers = true) const;

  // Reads moved transforms into the simulation now.
  void SyncTransforms();

  int bodyCount() const;
  int colliderCount() const;
  // Counts changes of static colliders' footprints (one built, moved, torn
  // down, moved onto a body or off it) and of which colliders take part:
  // while it stays, every collider's footprintBounds() that is static stays
  // as it was, and none joined or left the simulation.
  std::uint32_t staticChanges() const;

  void FixedStep(World& world) override;
  // Advances only the simulation underneath, as FixedStep does between its
  // reading of transforms and its writing of them and of the contacts: what
  // a step costs at the least (the benchmarks hold FixedStep against it).
  void StepSimulation(float dt);
  void BeforeSceneUnload(World& world) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ForgetCollider(Collider& c);  // destroyed: drop its ignore pairs
  void RebuildCollider(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void UpdateBody(Rigidbody& rb);

  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
