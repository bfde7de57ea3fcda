#pragma once
// The private structure of the physics system, shared by its parts and by no
// one else (it is not part of the engine's interface):
//  - PhysicsSystem.cpp: the public operations, the queries, registration;
//  - PhysicsBodies.cpp: bodies and fixtures, and the transforms read into a
//    step and written back after it;
//  - PhysicsContacts.cpp: contacts, from pairing to dispatch.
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
    moverGroups.reserve(64);
    placedBoxes.reserve(64);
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
  // joining or leaving, for PhysicsSystem::staticChanges) and of the rules
  // of pairs (the layer matrix, a collider's layer): a collider's list of
  // static partners nearby holds while neither moves on.
  std::uint32_t staticEpoch = 1;
  std::uint32_t rulesEpoch = 0;
  std::uint32_t NearEpoch() const { return staticEpoch + rulesEpoch; }
  // The layers the static colliders are on, all and the triggers alone, as
  // of NearEpoch() == layersEpoch: a collider whose layer meets none of those
  // it could pair with needs no look for static partners.
  std::uint32_t staticLayers = 0;
  std::uint32_t staticTriggerLayers = 0;
  std::uint32_t layersEpoch = 0;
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
    int layer;
    bool trigger;
  };
  // `movers` in runs of one layer and trigger switch.
  struct MoverGroup {
    int layer;
    bool trigger;
    std::size_t from, to;
  };
  std::vector<MoverGroup> moverGroups;
  std::vector<MoverBox> movers;
  std::vector<Collider*> attachedColliders;  // every collider on a body, shapes or not
  bool moversStale = true;
  PhysicsSystem* owner = nullptr;
  World* scene = nullptr;  // the world stepped, once known
  // The world's count of reported changes at the last sync (none yet: all ones).
  std::uint64_t seenReported = ~std::uint64_t{0};
  // Off in tests only: every piece of work skipped because its answer cannot
  // have changed is done again, so that a test can hold the quick path
  // against the full one.
  bool shortcuts = true;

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
  // A body put somewhere by hand: a dynamic one's pose is worked out again
  // from its centre of mass in its next step, to the rounding, so it is not
  // settled until a step leaves it as it is.
  void Placed(Rigidbody& rb) {
    if (rb.body_->GetType() == b2_dynamicBody) rb.settled_ = false;
    NotePlaced(rb.body_);
  }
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

  // Defined here, so that the sync loop inlines them.
  // Whether the chain of transforms is as kept, none of them changed since.
  // A collider that moves with a body is built from its pose in the body's
  // frame and from its scale, so from the body's object up only the scales
  // count: the body moving or turning is the body's own business.
  static bool ChainUnchanged(const Collider& c) {
    if (c.chainLength_ < 0) return false;
    const Transform* body = c.attached_ ? &c.attached_->transform() : nullptr;
    bool aboveBody = false;
    const Transform* t = &c.transform();
    for (int i = 0; i < c.chainLength_; ++i, t = t->parent()) {
      const Collider::ChainLink& l = c.chain_[static_cast<std::size_t>(i)];
      if (t != l.transform || t->scaleChanges() != l.scaleChanges) return false;
      if (t == body) aboveBody = true;
      if (!aboveBody && t->poseChanges() != l.poseChanges) return false;
    }
    return t == nullptr;
  }

  // A static collider's chain reports its changes to the world: while the
  // world counts none, none of the static colliders needs a look.
  static void KeepChain(Collider& c) {
    int n = 0;
    Transform* t = &c.transform();
    for (; t && n < Collider::kChainKept; t = t->parent(), ++n) {
      c.chain_[static_cast<std::size_t>(n)] = {t, t->poseChanges(), t->scaleChanges()};
      if (!c.attached_) t->ReportChangesToWorld();
    }
    c.chainLength_ = t ? -1 : n;
  }
  void SyncCollider(Collider& c);
  void Relayer(Collider& c);
  void SyncColliders();
  // A static collider keeps no chain (new, built again, or too deep a one).
  bool staticsUnkept = true;
  void BeforeStep(float dt);
  // Whether a settled dynamic body without contacts could begin one this step.
  bool MayTouchThisStep(b2Body& body) const;
  // The boxes of solid shapes put into the broad phase by hand (built,
  // moved, filtered again) since the last step: only these can begin a
  // contact at the start of the next one, the step's own moves having been
  // paired at its end (and triggers make none). Past the room kept, any
  // shape may have.
  std::vector<b2AABB> placedBoxes;
  bool placedOverflow = false;
  void NotePlaced(b2Fixture* f) {
    if (f->IsSensor()) return;
    if (placedBoxes.size() < placedBoxes.capacity()) {
      placedBoxes.push_back(f->GetAABB(0));
    } else {
      placedOverflow = true;
    }
  }
  void NotePlaced(b2Body* b) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) NotePlaced(f);
  }
  void Refilter(Collider& c) {
    for (b2Fixture* f : c.fixtures()) {
      f->Refilter();
      NotePlaced(f);
    }
  }
  void ForgetPlaced() {
    placedBoxes.clear();
    placedOverflow = false;
  }
  void AfterStep();
  void ScanWorld(World& w);

  // --- contacts (PhysicsContacts.cpp) -------------------------------------------

  struct TriggerQuery;
  struct NearQuery;
  // Trigger pairs of one moved collider that moves with a body: against the
  // static shapes near it and the other bodies' colliders.
  void PairMover(Collider& c, const b2AABB& box);
  // Gathers the static shapes near a collider that could pair with it.
  void FindStaticNear(Collider& c, const b2AABB& box);
  void RebuildMovers();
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
