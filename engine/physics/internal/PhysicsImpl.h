#pragma once
// The private structure of the physics system, shared by its parts and by no
// one else (it is not part of the engine's interface):
//  - PhysicsSystem.cpp: the public operations, the queries, registration;
//  - PhysicsBodies.cpp: bodies and fixtures, and the transforms read into a
//    step and written back after it;
//  - PhysicsContacts.cpp: contacts, from pairing to dispatch.
//
// What the physics keeps from one step to the next, what makes it work the
// value out again, and what keeping it saved in the counted headless frame of
// level 30 (callgrind, the benchmark's 3000 frames: 91.1k instructions a
// frame with everything below kept; "saved" is how much the frame grew with
// that one value worked out afresh every time). Kept values are held to the
// ones worked out afresh in a build with STOWAWAY_VERIFY_CACHES
// (engine/core/Verify.h), under the names in quotes.
//
//  kept value                     | worked out again when                       | saved
//  -------------------------------+---------------------------------------------+---------------
//  a collider's chain of          | a pose (below its body) or a scale along    | 4.4k (4.8 %)
//  transforms (Collider::chain_,  | the chain changed, a new parent, the        |
//  "collider's chain of           | collider built again                        |
//  transforms")                   |                                             |
//  static colliders passed over   | the world counts a change of a transform on | 5.5k (6.0 %)
//  (World::reportedChanges, "world| a static collider's chain or of its        |
//  's count of static colliders'  | object's layer                              |
//  changes")                      |                                             |
//  a settled kinematic body       | it moves, sweeps or changes type; a dynamic | 3.4k (3.7 %)
//  sleeps (Rigidbody::settled_,   | body touches it or is older                 |
//  "settled kinematic body")      |                                             |
//  trigger pairs of colliders     | either side's footprint moved, was built,   | 160k (63 %: the
//  that stood still (moved_,      | switched or re-layered, its ignore rules or | trigger search
//  Rigidbody::paired*, "trigger   | the layer matrix changed                    | of every
//  pairs of colliders that stood  |                                             | collider)
//  still")                        |                                             |
//  the colliders on bodies and    | a collider built, torn down, joining or     | 2.1k (2.3 %)
//  their boxes (movers, "colliders| leaving; a box when its collider moved      |
//  on bodies", "box of a collider |                                             |
//  on a body")                    |                                             |
//  the layers of the static       | StaticsEpoch(): a static collider built,    | 22k (24 %)
//  colliders (staticLayers,       | moved or torn down, one joining or leaving, |
//  "layers of the static          | a collider's layer                          |
//  colliders")                    |                                             |
//  footprints of a few colliders  | PhysicsSystem::staticChanges()              | 2.5k (2.7 %)
//  (FootprintSet: the crew's door |                                             |
//  check, "static footprints of a |                                             |
//  set")                          |                                             |
//
// Measured and no longer kept (each under 2 % of the frame): the sync of
// colliders on bodies alone while every static kept its chain (0.7k), a
// settled dynamic body sleeping (1.1k), a collider's list of static shapes
// nearby (0.4k beside the static layers), bodies' colliders grouped by layer
// and trigger switch (0.9k), the box of a one-shape collider reused (0.3k).
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace eng {
// The physics parts' shared helpers and contact records.
namespace physics {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D moves a body at most 2 m per step; kinematic moves longer than this
// teleport instead of sweeping.
constexpr float kMaxSweep = 1.9f;
// Endless rays stop here: far beyond any level.
constexpr float kLongestRay = 10000.0f;
// Below this a shape is degenerate for the physics.
constexpr float kMinExtent = 0.005f;

inline Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

inline int LayerIndex(int layer) { return layer >= 0 && layer < PhysicsSystem::kLayerCount ? layer : 0; }
inline int LayerOf(const Collider& c) { return LayerIndex(c.gameObject().layer()); }

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Physics angles turn the other way round: world (x, z) maps to physics
// (x, y), a mirror, so a yaw of +θ degrees is a physics angle of −θ radians.
inline float AngleOfYaw(float yawDegrees) { return -yawDegrees * kDeg2Rad; }
inline float YawOfAngle(float angle) { return -angle * kRad2Deg; }

// Turns a local floor-plane vector (x, z) by a yaw, as a rotation about world up does.
inline Vec2 Turn(float yawDegrees, Vec2 v) {
  const float r = yawDegrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

inline float WrapAngle(float a) {
  while (a > b2_pi) a -= 2 * b2_pi;
  while (a < -b2_pi) a += 2 * b2_pi;
  return a;
}

inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

enum class Phase : std::uint8_t { Enter, Stay, Exit };
enum Kind : std::uint8_t { kSolid = 0, kTrigger = 1 };

struct Pair {
  std::uint64_t key = 0;
  Collider* a = nullptr;  // the lower id
  Collider* b = nullptr;
  GameObject* aBodyObject = nullptr;  // the rigidbody's object when not the collider's own
  GameObject* bBodyObject = nullptr;
  std::uint8_t kind = kSolid;
  b2Vec2 point{0, 0};
  b2Vec2 normal{0, 0};  // from a toward b
};

inline bool Before(const Pair& x, const Pair& y) { return x.key != y.key ? x.key < y.key : x.kind < y.kind; }
inline bool Same(const Pair& x, const Pair& y) { return x.key == y.key && x.kind == y.kind; }

struct Event {
  Pair pair;
  Phase phase = Phase::Stay;
  Collider* leaving = nullptr;  // gets no callback: its contacts ended because it left
  bool cancelled = false;
};

}  // namespace physics

struct PhysicsSystem::Impl {
  using Pair = physics::Pair;
  using Event = physics::Event;
  using Phase = physics::Phase;

  class Filter : public b2ContactFilter {
   public:
    explicit Filter(Impl& impl) : impl_(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      // Trigger overlaps are found by the system itself, not by the solver.
      if (a->IsSensor() || b->IsSensor()) return false;
      return impl_.Allowed(*physics::ColliderOf(a), *physics::ColliderOf(b));
    }

   private:
    Impl& impl_;
  };

  Impl() : filter(*this) {
    world.SetContactFilter(&filter);
    // Sleeping bodies miss doors and walls teleported onto them.
    world.SetAllowSleeping(false);
    // No force is ever applied (bodies move by velocity), so there are none
    // to clear after each step: that would pass over every body for nothing.
    // A force added one day must be cleared with it.
    world.SetAutoClearForces(false);
    layerMasks.fill(kAllLayers);
    colliders.reserve(256);
    bodies.reserve(128);
    previous.reserve(256);
    current.reserve(256);
    events.reserve(256);
    movers.reserve(64);
    attachedColliders.reserve(64);
    near.reserve(64);
  }

  b2World world{b2Vec2(0, 0)};
  Filter filter;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::array<std::uint32_t, kLayerCount> layerMasks{};
  std::vector<std::uint64_t> ignored;  // sorted pair keys
  std::vector<Pair> previous;          // contacts of the last step, sorted
  std::vector<Pair> current;
  std::vector<Event> events;
  std::size_t dispatchIndex = 0;
  std::uint32_t nextId = 1;
  std::uint64_t nextBodySerial = 1;
  bool dispatching = false;
  bool aborted = false;  // a scene unload during the callbacks
  bool unloading = false;
  bool scanned = false;
  // Counts changes of static shapes (built, moved, removed; and colliders
  // joining or leaving, for PhysicsSystem::staticChanges) and of a
  // collider's layer.
  std::uint32_t staticEpoch = 1;
  std::uint32_t rulesEpoch = 0;
  std::uint32_t StaticsEpoch() const { return staticEpoch + rulesEpoch; }
  // The layers the static colliders are on, all and the triggers alone, as
  // of StaticsEpoch() == layersEpoch: a collider whose layer meets none of
  // those it could pair with needs no look for static partners.
  std::uint32_t staticLayers = 0;
  std::uint32_t staticTriggerLayers = 0;
  std::uint32_t layersEpoch = 0;
  void StaticLayers(std::uint32_t& all, std::uint32_t& triggers) const;
  // Whether a static collider's footprint or rules changed since the last
  // contact pass (its `moved_` is set): only then do statics look around.
  bool staticMoved = true;
  void MarkMoved(Collider& c) {
    c.moved_ = true;
    if (!c.attached_) staticMoved = true;
  }
  // The colliders that move with a body and have shapes, in the order of
  // `colliders`, with the box around them as of their last move; rebuilt
  // when one is built or torn down.
  struct MoverBox {
    Collider* collider;
    b2AABB box;
  };
  std::vector<MoverBox> movers;
  std::vector<Collider*> attachedColliders;  // every collider on a body, shapes or not
  bool moversStale = true;
  PhysicsSystem* owner = nullptr;
  World* scene = nullptr;  // the world stepped, once known
  // The world's count of reported changes at the last sync (none yet: all ones).
  std::uint64_t seenReported = ~std::uint64_t{0};

  // --- filtering ----------------------------------------------------------------

  bool LayersCollide(int a, int b) const { return (layerMasks[static_cast<std::size_t>(a)] >> b) & 1u; }

  bool Ignored(const Collider& a, const Collider& b) const {
    return !ignored.empty() && std::binary_search(ignored.begin(), ignored.end(), physics::PairKey(a.id_, b.id_));
  }

  bool Allowed(const Collider& a, const Collider& b) const {
    return LayersCollide(physics::LayerOf(a), physics::LayerOf(b)) && !Ignored(a, b);
  }

  // --- bodies and fixtures (PhysicsBodies.cpp) ----------------------------------

  static bool Kinematic(const Rigidbody& rb) {
    return rb.isKinematic_ ||
           HasAll(rb.constraints_, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  }

  static GameObject* BodyObjectOf(const Collider& c) {
    if (!c.attached_) return nullptr;
    GameObject& o = c.attached_->gameObject();
    return &o == &c.gameObject() ? nullptr : &o;
  }

  // The nearest body in simulation on the collider's object or its ancestors.
  static Rigidbody* FindBody(const Collider& c);
  // Where the collider sits in its body's frame (position and yaw).
  static void RelativePose(const Collider& c, Vec3& offset, float& yaw);
  void CreateFixtures(Collider& c);
  void DestroyFixtures(Collider& c);
  void Bind(Collider& c);
  void Unbind(Collider& c, Collider* leaving);
  static void UpdateMass(Rigidbody& rb);
  void ApplySettings(Rigidbody& rb);

  // Per-step scratch of one body.
  struct StepState {
    b2Vec2 start{0, 0};
    float startAngle = 0;
    b2Vec2 sweepTarget{0, 0};
    float sweepAngle = 0;
    b2Vec2 keptVelocity{0, 0};
    bool sweeping = false;
    bool moveRequested = false;
    bool restoreVelocity = false;
  };
  std::vector<StepState> steps;

  // Whether the chain of transforms is as kept, none of them changed since.
  // A collider that moves with a body is built from its pose in the body's
  // frame and from its scale, so from the body's object up only the scales
  // count: the body moving or turning is the body's own business.
  static bool ChainUnchanged(const Collider& c) {
    return c.chain_.Unchanged(c.transform(), c.attached_ ? &c.attached_->transform() : nullptr);
  }
  // A static collider's chain reports its changes to the world: while the
  // world counts none, none of the static colliders needs a look.
  static void KeepChain(Collider& c) {
    c.chain_.Keep(c.transform());
    if (c.attached_) return;
    Transform* t = &c.transform();
    for (int i = 0; t && i < c.chain_.length(); ++i, t = t->parent()) t->ReportChangesToWorld();
  }
  // Whether the fixtures as built still match the transforms (what a sync
  // with nothing kept would find): scale, pose on the body or in the world, layer.
  bool BuiltAsTransforms(const Collider& c) const;
  void SyncCollider(Collider& c);
  void Relayer(Collider& c);
  void SyncColliders();
  void Refilter(Collider& c) {
    for (b2Fixture* f : c.fixtures()) f->Refilter();
  }
  void BeforeStep(float dt);
  // In a build that checks kept values: a settled kinematic body that sleeps
  // has its shapes' boxes where a step would put them.
  void VerifySettled(const Rigidbody& rb) const;
  void AfterStep();
  void ScanWorld(World& w);

  // --- contacts (PhysicsContacts.cpp) -------------------------------------------

  struct TriggerQuery;
  struct NearQuery;
  // Trigger pairs of one moved collider that moves with a body: against the
  // static shapes it overlaps and the other bodies' colliders.
  void PairMover(Collider& c, const b2AABB& box);
  std::vector<b2Fixture*> near;  // scratch of PairMover
  void RebuildMovers();
  void VerifyMovers() const;
  // Every trigger pair as a pass with nothing kept finds them (every
  // collider moved), for the check of the kept pairs.
  void VerifyTriggerPairs(const std::vector<Pair>& kept);
  // Whether the pair may be a trigger pair at all, before the shapes are tested.
  bool TriggerCandidate(const Collider& mover, const Collider& other) const {
    if (&other == &mover) return false;
    if (!other.attached_ ? !mover.attached_ : other.attached_ == mover.attached_) return false;
    if (!mover.isTrigger_ && !other.isTrigger_) return false;
    // Pairs of two moved colliders are found from the lower id's side only.
    if (other.moved_ && other.id_ < mover.id_) return false;
    return Allowed(mover, other);
  }
  // Defined here, so that the pairing loops inline it.
  void AddPair(std::vector<Pair>& out, Collider& x, Collider& y, std::uint8_t kind, b2Vec2 point, b2Vec2 normal) {
    Pair p;
    p.key = physics::PairKey(x.id_, y.id_);
    p.kind = kind;
    p.point = point;
    if (x.id_ < y.id_) {
      p.a = &x;
      p.b = &y;
      p.normal = normal;
    } else {
      p.a = &y;
      p.b = &x;
      p.normal = -normal;
    }
    p.aBodyObject = BodyObjectOf(*p.a);
    p.bBodyObject = BodyObjectOf(*p.b);
    out.push_back(p);
  }
  void CollectContacts();
  void DiffContacts();
  // The collider no longer takes part: its contacts end now.
  void EndContacts(Collider& c, Collider* leaving);
  void Call(GameObject& object, const Event& e, Collider& other, const Collision* collision);
  void DeliverSide(const Event& e, Collider& self, GameObject* bodyObject, Collider& other, float normalSign);
  void Deliver(const Event& e);
  void DeliverQueued();
};

}  // namespace eng
