#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace eng {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D moves a body at most 2 m per step; kinematic moves longer than this
// teleport instead of sweeping.
constexpr float kMaxSweep = 1.9f;
// Endless rays stop here: far beyond any level.
constexpr float kLongestRay = 10000.0f;
// Below this a shape is degenerate for the physics.
constexpr float kMinExtent = 0.005f;

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

int LayerIndex(int layer) { return layer >= 0 && layer < PhysicsSystem::kLayerCount ? layer : 0; }
int LayerOf(const Collider& c) { return LayerIndex(c.gameObject().layer()); }

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Physics angles turn the other way round: world (x, z) maps to physics
// (x, y), a mirror, so a yaw of +θ degrees is a physics angle of −θ radians.
float AngleOfYaw(float yawDegrees) { return -yawDegrees * kDeg2Rad; }
float YawOfAngle(float angle) { return -angle * kRad2Deg; }

// Turns a local floor-plane vector (x, z) by a yaw, as a rotation about world up does.
Vec2 Turn(float yawDegrees, Vec2 v) {
  const float r = yawDegrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

float WrapAngle(float a) {
  while (a > b2_pi) a -= 2 * b2_pi;
  while (a < -b2_pi) a += 2 * b2_pi;
  return a;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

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

bool Before(const Pair& x, const Pair& y) { return x.key != y.key ? x.key < y.key : x.kind < y.kind; }
bool Same(const Pair& x, const Pair& y) { return x.key == y.key && x.kind == y.kind; }

struct Event {
  Pair pair;
  Phase phase = Phase::Stay;
  Collider* leaving = nullptr;  // gets no callback: its contacts ended because it left
  bool cancelled = false;
};

}  // namespace

struct PhysicsSystem::Impl {
  class Filter : public b2ContactFilter {
   public:
    explicit Filter(Impl& impl) : impl_(impl) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      // Trigger overlaps are found by the system itself, not by the solver.
      if (a->IsSensor() || b->IsSensor()) return false;
      return impl_.Allowed(*ColliderOf(a), *ColliderOf(b));
    }

   private:
    Impl& impl_;
  };

  Impl() : filter(*this) {
    world.SetContactFilter(&filter);
    // Sleeping bodies miss doors and walls teleported onto them.
    world.SetAllowSleeping(false);
    layerMasks.fill(kAllLayers);
    colliders.reserve(256);
    bodies.reserve(128);
    previous.reserve(256);
    current.reserve(256);
    events.reserve(256);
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
  bool dispatching = false;
  bool aborted = false;  // a scene unload during the callbacks
  bool unloading = false;
  bool scanned = false;

  // --- filtering ----------------------------------------------------------------

  bool LayersCollide(int a, int b) const { return (layerMasks[static_cast<std::size_t>(a)] >> b) & 1u; }

  bool Ignored(const Collider& a, const Collider& b) const {
    return !ignored.empty() && std::binary_search(ignored.begin(), ignored.end(), PairKey(a.id_, b.id_));
  }

  bool Allowed(const Collider& a, const Collider& b) const {
    return LayersCollide(LayerOf(a), LayerOf(b)) && !Ignored(a, b);
  }

  // --- bodies and fixtures ------------------------------------------------------

  static bool Kinematic(const Rigidbody& rb) {
    return rb.isKinematic_ || HasAll(rb.constraints_, RigidbodyConstraints::FreezePositionX |
                                                           RigidbodyConstraints::FreezePositionZ);
  }

  // The nearest body in simulation on the collider's object or its ancestors.
  static Rigidbody* FindBody(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
      for (const auto& comp : t->gameObject().components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->inSimulation()) return rb;
    return nullptr;
  }

  static GameObject* BodyObjectOf(const Collider& c) {
    if (!c.attached_) return nullptr;
    GameObject& o = c.attached_->gameObject();
    return &o == &c.gameObject() ? nullptr : &o;
  }

  // Where the collider sits in its body's frame (position and yaw).
  static void RelativePose(const Collider& c, Vec3& offset, float& yaw) {
    const Transform& body = c.attached_->transform();
    const Transform& own = c.transform();
    if (&body == &own) {
      offset = {};
      yaw = 0;
      return;
    }
    offset = body.rotation().Inverse() * (own.position() - body.position());
    yaw = own.rotation().Yaw() - body.rotation().Yaw();
  }

  void CreateFixtures(Collider& c) {
    const Vec3 scale = c.transform().lossyScale();
    ColliderShapes shapes;
    c.Describe(scale, shapes);
    b2Body* body = nullptr;
    Vec3 offset;
    float yaw = 0;
    if (c.attached_) {
      body = c.attached_->body_;
      RelativePose(c, offset, yaw);
    } else {
      const Vec3 p = c.transform().position();
      const float worldYaw = c.transform().rotation().Yaw();
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(p.x, p.z);
      def.angle = AngleOfYaw(worldYaw);
      body = c.ownBody_ = world.CreateBody(&def);
      offset = p;
      yaw = worldYaw;
    }
    c.chainLength_ = -1;
    c.builtScale_ = scale;
    c.builtOffset_ = offset;
    c.builtYaw_ = yaw;
    c.builtLayer_ = LayerOf(c);
    // Static colliders own their body: their shapes sit at the body origin.
    const Vec2 base = c.attached_ ? Vec2{offset.x, offset.z} : Vec2{};
    const float turn = c.attached_ ? yaw : 0;
    c.fixtureCount_ = 0;
    for (int i = 0; i < shapes.count; ++i) {
      const ColliderShape& s = shapes.items[static_cast<std::size_t>(i)];
      const Vec2 at = base + Turn(turn, s.center);
      if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        Log::Error("Collider on " + c.gameObject().name() + " has a position that is not a number; ignored");
        continue;
      }
      b2CircleShape circle;
      b2PolygonShape box;
      b2FixtureDef def;
      if (s.kind == ColliderShape::Kind::Circle) {
        circle.m_p.Set(at.x, at.y);
        circle.m_radius = std::isfinite(s.radius) ? std::max(std::abs(s.radius), kMinExtent) : kMinExtent;
        def.shape = &circle;
      } else {
        const float hx = std::isfinite(s.halfExtents.x) ? std::max(std::abs(s.halfExtents.x), kMinExtent) : kMinExtent;
        const float hy = std::isfinite(s.halfExtents.y) ? std::max(std::abs(s.halfExtents.y), kMinExtent) : kMinExtent;
        box.SetAsBox(hx, hy, b2Vec2(at.x, at.y), AngleOfYaw(turn));
        def.shape = &box;
      }
      def.isSensor = c.isTrigger_;
      def.friction = c.friction_;
      def.restitution = c.bounciness_;
      def.density = 1;
      def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
      c.fixtures_[static_cast<std::size_t>(c.fixtureCount_++)] = body->CreateFixture(&def);
    }
    if (c.attached_) UpdateMass(*c.attached_);
  }

  void DestroyFixtures(Collider& c) {
    for (int i = 0; i < c.fixtureCount_; ++i) {
      b2Fixture* f = c.fixtures_[static_cast<std::size_t>(i)];
      f->GetBody()->DestroyFixture(f);
      c.fixtures_[static_cast<std::size_t>(i)] = nullptr;
    }
    c.fixtureCount_ = 0;
    if (c.ownBody_) {
      world.DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    }
    if (c.attached_ && c.attached_->body_) UpdateMass(*c.attached_);
  }

  void Bind(Collider& c) {
    c.attached_ = FindBody(c);
    CreateFixtures(c);
  }

  void Unbind(Collider& c, Collider* leaving) {
    DestroyFixtures(c);
    c.attached_ = nullptr;
    EndContacts(c, leaving);
  }

  static void UpdateMass(Rigidbody& rb) {
    b2Body* body = rb.body_;
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    const float mass = rb.mass_ > 0 && std::isfinite(rb.mass_) ? rb.mass_ : 1.0f;
    if (md.mass > 0) {
      md.I *= mass / md.mass;
    } else {
      md.I = 0;
      md.center.SetZero();
    }
    md.mass = mass;
    body->SetMassData(&md);
  }

  static void ApplySettings(Rigidbody& rb) {
    b2Body* body = rb.body_;
    const b2BodyType type = Kinematic(rb) ? b2_kinematicBody : b2_dynamicBody;
    if (body->GetType() != type) body->SetType(type);
    const bool fixedRotation = HasAll(rb.constraints_, RigidbodyConstraints::FreezeRotationY);
    if (body->IsFixedRotation() != fixedRotation) body->SetFixedRotation(fixedRotation);
    body->SetLinearDamping(std::max(0.0f, rb.drag_));
    body->SetAngularDamping(std::max(0.0f, rb.angularDrag_));
    UpdateMass(rb);
    if (type == b2_dynamicBody) {
      body->SetLinearVelocity(b2Vec2(rb.velocity_.x, rb.velocity_.z));
      body->SetAngularVelocity(fixedRotation ? 0.0f : AngleOfYaw(rb.angularVelocity_));
    } else {
      body->SetLinearVelocity(b2Vec2(0, 0));
      body->SetAngularVelocity(0);
    }
  }

  // --- contacts -----------------------------------------------------------------

  void AddPair(std::vector<Pair>& out, Collider& x, Collider& y, std::uint8_t kind, b2Vec2 point, b2Vec2 normal) {
    Pair p;
    p.key = PairKey(x.id_, y.id_);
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

  // Trigger overlaps around one collider that moves with a body.
  struct TriggerQuery : b2QueryCallback {
    Impl* impl = nullptr;
    Collider* mover = nullptr;
    b2Fixture* fixture = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider* other = ColliderOf(f);
      if (other == mover || (other->attached_ && other->attached_ == mover->attached_)) return true;
      if (!mover->isTrigger_ && !other->isTrigger_) return true;
      // Pairs of two bodies are found from the lower id's side only.
      if (other->attached_ && other->id_ < mover->id_) return true;
      if (!impl->Allowed(*mover, *other)) return true;
      if (!b2TestOverlap(fixture->GetShape(), 0, f->GetShape(), 0, fixture->GetBody()->GetTransform(),
                         f->GetBody()->GetTransform()))
        return true;
      impl->AddPair(impl->current, *mover, *other, kTrigger, fixture->GetBody()->GetPosition(), b2Vec2(0, 0));
      return true;
    }
  };

  void CollectContacts() {
    current.clear();
    for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
      if (!k->IsTouching() || !k->IsEnabled()) continue;
      Collider* a = ColliderOf(k->GetFixtureA());
      Collider* b = ColliderOf(k->GetFixtureB());
      if (a == b) continue;
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      const int n = k->GetManifold()->pointCount;
      b2Vec2 point(0, 0);
      for (int i = 0; i < n; ++i) point += wm.points[i];
      if (n > 0) point *= 1.0f / static_cast<float>(n);
      AddPair(current, *a, *b, kSolid, point, wm.normal);
    }
    TriggerQuery query;
    query.impl = this;
    for (Collider* c : colliders) {
      if (!c->attached_) continue;
      query.mover = c;
      for (int i = 0; i < c->fixtureCount_; ++i) {
        b2Fixture* f = c->fixtures_[static_cast<std::size_t>(i)];
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        query.fixture = f;
        world.QueryAABB(&query, box);
      }
    }
    std::sort(current.begin(), current.end(), Before);
    // Colliders made of several shapes touch once.
    current.erase(std::unique(current.begin(), current.end(), Same), current.end());
  }

  void DiffContacts() {
    std::size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
      if (j == current.size() || (i < previous.size() && Before(previous[i], current[j]))) {
        events.push_back({previous[i++], Phase::Exit, nullptr, false});
      } else if (i == previous.size() || Before(current[j], previous[i])) {
        events.push_back({current[j++], Phase::Enter, nullptr, false});
      } else {
        events.push_back({current[j++], Phase::Stay, nullptr, false});
        ++i;
      }
    }
    previous.swap(current);
    current.clear();
  }

  // The collider no longer takes part: its contacts end now.
  void EndContacts(Collider& c, Collider* leaving) {
    auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    if (unloading) {
      std::erase_if(previous, involves);
      return;
    }
    // Callbacks still to come this step for this collider are dropped; a pair
    // whose Enter never went out gets no Exit either.
    std::uint64_t unannounced[8];
    int unannouncedCount = 0;
    if (dispatching) {
      for (std::size_t j = dispatchIndex + 1; j < events.size(); ++j) {
        Event& e = events[j];
        if (e.cancelled || e.phase == Phase::Exit || !involves(e.pair)) continue;
        if (e.phase == Phase::Enter && unannouncedCount < 8) unannounced[unannouncedCount++] = e.pair.key * 2 + e.pair.kind;
        e.cancelled = true;
      }
    }
    for (const Pair& p : previous) {
      if (!involves(p)) continue;
      const std::uint64_t id = p.key * 2 + p.kind;
      if (std::find(unannounced, unannounced + unannouncedCount, id) != unannounced + unannouncedCount) continue;
      events.push_back({p, Phase::Exit, leaving, false});
    }
    std::erase_if(previous, involves);
  }

  void Call(GameObject& object, const Event& e, Collider& other, const Collision* collision) {
    const auto& comps = object.components();
    for (std::size_t i = 0, n = comps.size(); i < n && !aborted; ++i) {
      Component* comp = comps[i].get();
      if (!comp->isActiveAndEnabled()) continue;
      if (collision) {
        switch (e.phase) {
          case Phase::Enter: comp->OnCollisionEnter(*collision); break;
          case Phase::Stay: comp->OnCollisionStay(*collision); break;
          case Phase::Exit: comp->OnCollisionExit(*collision); break;
        }
      } else {
        switch (e.phase) {
          case Phase::Enter: comp->OnTriggerEnter(other); break;
          case Phase::Stay: comp->OnTriggerStay(other); break;
          case Phase::Exit: comp->OnTriggerExit(other); break;
        }
      }
    }
  }

  void DeliverSide(const Event& e, Collider& self, GameObject* bodyObject, Collider& other, float normalSign) {
    if (&self == e.leaving || !self.inSimulation()) return;
    Collision collision;
    const Collision* col = nullptr;
    if (e.pair.kind == kSolid) {
      const float y = self.transform().position().y;
      collision.collider = &other;
      collision.gameObject = &other.gameObject();
      collision.rigidbody = other.attached_;
      collision.point = {e.pair.point.x, y, e.pair.point.y};
      collision.normal = {e.pair.normal.x * normalSign, 0, e.pair.normal.y * normalSign};
      col = &collision;
    }
    Call(self.gameObject(), e, other, col);
    if (bodyObject && !aborted) Call(*bodyObject, e, other, col);
  }

  void Deliver(const Event& e) {
    Collider& a = *e.pair.a;
    Collider& b = *e.pair.b;
    if (e.phase != Phase::Exit && (!a.inSimulation() || !b.inSimulation())) return;
    // The normal points from the other side toward the receiver.
    DeliverSide(e, a, e.pair.aBodyObject, b, -1);
    if (aborted) return;
    if (e.phase != Phase::Exit && (!a.inSimulation() || !b.inSimulation())) return;
    DeliverSide(e, b, e.pair.bBodyObject, a, 1);
  }

  void DeliverQueued() {
    if (dispatching) return;
    dispatching = true;
    // Index loop: callbacks may queue more events.
    for (std::size_t i = 0; i < events.size() && !aborted; ++i) {
      dispatchIndex = i;
      const Event e = events[i];
      if (!e.cancelled) Deliver(e);
    }
    events.clear();
    dispatching = false;
    aborted = false;
  }

  // --- transforms ---------------------------------------------------------------

  // Whether the chain of local poses is as kept. A collider that moves with
  // a body is built from its pose in the body's frame and from its scale, so
  // from the body's object up only the scales count: the body moving or
  // turning is the body's own business.
  static bool ChainUnchanged(const Collider& c) {
    if (c.chainLength_ < 0) return false;
    const Transform* body = c.attached_ ? &c.attached_->transform() : nullptr;
    bool aboveBody = false;
    const Transform* t = &c.transform();
    for (int i = 0; i < c.chainLength_; ++i, t = t->parent()) {
      const Collider::ChainLink& l = c.chain_[static_cast<std::size_t>(i)];
      if (t == body) aboveBody = true;
      if (t != l.transform || !(t->localScale() == l.scale)) return false;
      if (!aboveBody && (!(t->localPosition() == l.position) || !(t->localRotation() == l.rotation))) return false;
    }
    return t == nullptr;
  }

  static void KeepChain(Collider& c) {
    int n = 0;
    const Transform* t = &c.transform();
    for (; t && n < Collider::kChainKept; t = t->parent(), ++n)
      c.chain_[static_cast<std::size_t>(n)] = {t, t->localPosition(), t->localRotation(), t->localScale()};
    c.chainLength_ = t ? -1 : n;
  }

  void SyncColliders() {
    for (Collider* c : colliders) {
      if (ChainUnchanged(*c)) {
        const int layer = LayerOf(*c);
        if (layer != c->builtLayer_) {
          c->builtLayer_ = layer;
          for (int i = 0; i < c->fixtureCount_; ++i) c->fixtures_[static_cast<std::size_t>(i)]->Refilter();
        }
        continue;
      }
      KeepChain(*c);
      const Transform& t = c->transform();
      const Vec3 scale = t.lossyScale();
      bool rebuild = !(scale == c->builtScale_);
      if (!rebuild) {
        if (c->attached_) {
          if (&c->attached_->gameObject() != &c->gameObject()) {
            Vec3 offset;
            float yaw = 0;
            RelativePose(*c, offset, yaw);
            rebuild = !(offset == c->builtOffset_) || yaw != c->builtYaw_;
          }
        } else {
          const Vec3 p = t.position();
          const float yaw = t.rotation().Yaw();
          if (!(p == c->builtOffset_) || yaw != c->builtYaw_) {
            c->ownBody_->SetTransform(b2Vec2(p.x, p.z), AngleOfYaw(yaw));
            c->builtOffset_ = p;
            c->builtYaw_ = yaw;
          }
        }
      }
      if (rebuild) {
        DestroyFixtures(*c);
        CreateFixtures(*c);
      }
      const int layer = LayerOf(*c);
      if (layer != c->builtLayer_) {
        c->builtLayer_ = layer;
        for (int i = 0; i < c->fixtureCount_; ++i) c->fixtures_[static_cast<std::size_t>(i)]->Refilter();
      }
    }
  }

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

  void BeforeStep(float dt) {
    SyncColliders();
    steps.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      Rigidbody& rb = *bodies[i];
      StepState& s = steps[i];
      s = StepState{};
      b2Body* body = rb.body_;
      const Transform& t = rb.transform();
      const Vec3 p = t.position();
      const Quat q = t.rotation();
      const bool moved = !(p == rb.syncedPosition_) || !(q == rb.syncedRotation_);
      const bool freezeX = HasAll(rb.constraints_, RigidbodyConstraints::FreezePositionX);
      const bool freezeZ = HasAll(rb.constraints_, RigidbodyConstraints::FreezePositionZ);
      if (moved && Finite(p)) {
        if (rb.isKinematic_ && dt > 0) {
          // Sweep to the new pose so that dynamic bodies in the way are pushed.
          s.sweeping = true;
          s.sweepTarget.Set(p.x, p.z);
          s.sweepAngle = AngleOfYaw(q.Yaw());
        } else {
          body->SetTransform(b2Vec2(p.x, p.z), AngleOfYaw(q.Yaw()));
        }
      }
      if (rb.hasMoveTarget_ && Finite(rb.moveTarget_) && dt > 0) {
        const b2Vec2 target(freezeX ? body->GetPosition().x : rb.moveTarget_.x,
                            freezeZ ? body->GetPosition().y : rb.moveTarget_.z);
        s.moveRequested = true;
        if (rb.isKinematic_) {
          if (!s.sweeping) s.sweepAngle = body->GetAngle();
          s.sweeping = true;
          s.sweepTarget = target;
        } else if ((target - body->GetPosition()).Length() > kMaxSweep) {
          body->SetTransform(target, body->GetAngle());
        } else {
          s.restoreVelocity = true;
          s.keptVelocity = body->GetLinearVelocity();
          body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
        }
      }
      rb.hasMoveTarget_ = false;
      if (s.sweeping) {
        const b2Vec2 delta = s.sweepTarget - body->GetPosition();
        if (delta.Length() > kMaxSweep) {
          body->SetTransform(s.sweepTarget, s.sweepAngle);
          s.sweeping = false;
        } else {
          body->SetLinearVelocity((1.0f / dt) * delta);
          body->SetAngularVelocity(WrapAngle(s.sweepAngle - body->GetAngle()) / dt);
        }
      } else if (body->GetType() == b2_kinematicBody) {
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
      }
      if (body->GetType() == b2_dynamicBody && (freezeX || freezeZ)) {
        b2Vec2 v = body->GetLinearVelocity();
        if (freezeX) v.x = 0;
        if (freezeZ) v.y = 0;
        body->SetLinearVelocity(v);
      }
      s.start = body->GetPosition();
      s.startAngle = body->GetAngle();
    }
  }

  void AfterStep() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      Rigidbody& rb = *bodies[i];
      const StepState& s = steps[i];
      b2Body* body = rb.body_;
      Transform& t = rb.transform();
      if (rb.isKinematic_) {
        // Kinematic bodies land exactly where their transform says.
        if (s.sweeping) body->SetTransform(s.sweepTarget, s.sweepAngle);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        if (s.moveRequested) {
          // A MovePosition: the transform follows the body.
          const b2Vec2 at = body->GetPosition();
          Vec3 p = t.position();
          if (p.x != at.x || p.z != at.y) {
            p.x = at.x;
            p.z = at.y;
            t.SetPosition(p);
          }
        }
        rb.syncedPosition_ = t.position();
        rb.syncedRotation_ = t.rotation();
        continue;
      }
      const bool freezeX = HasAll(rb.constraints_, RigidbodyConstraints::FreezePositionX);
      const bool freezeZ = HasAll(rb.constraints_, RigidbodyConstraints::FreezePositionZ);
      b2Vec2 pos = body->GetPosition();
      if (freezeX || freezeZ) {
        if (freezeX) pos.x = s.start.x;
        if (freezeZ) pos.y = s.start.y;
        if (!(pos == body->GetPosition())) body->SetTransform(pos, body->GetAngle());
        b2Vec2 v = body->GetLinearVelocity();
        if (freezeX) v.x = 0;
        if (freezeZ) v.y = 0;
        body->SetLinearVelocity(v);
      }
      if (s.restoreVelocity) body->SetLinearVelocity(s.keptVelocity);
      Vec3 p = t.position();
      if (p.x != pos.x || p.z != pos.y) {
        p.x = pos.x;
        p.z = pos.y;
        t.SetPosition(p);
      }
      const float turned = body->GetAngle() - s.startAngle;
      if (turned != 0) t.SetRotation(Quat::AngleAxis(YawOfAngle(turned), Vec3::Up()) * t.rotation());
      rb.syncedPosition_ = t.position();
      rb.syncedRotation_ = t.rotation();
    }
  }

  void ScanWorld(World& w) {
    scanned = true;
    for (const auto& o : w.objects()) {
      if (o->destroying() || !o->activeInHierarchy()) continue;
      for (const auto& comp : o->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled() && !rb->inSimulation()) {
          rb->system_ = owner;
          owner->AddBody(*rb);
        }
    }
    for (const auto& o : w.objects()) {
      if (o->destroying() || !o->activeInHierarchy()) continue;
      for (const auto& comp : o->components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->isActiveAndEnabled() && !c->inSimulation()) {
          c->system_ = owner;
          owner->AddCollider(*c);
        }
    }
  }

  PhysicsSystem* owner = nullptr;
};

// --- system --------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

PhysicsSystem::~PhysicsSystem() {
  // The world should be gone by now; if not, its components forget us.
  for (Collider* c : impl_->colliders) {
    c->system_ = nullptr;
    c->index_ = -1;
    c->fixtureCount_ = 0;
    c->ownBody_ = nullptr;
    c->attached_ = nullptr;
  }
  for (Rigidbody* rb : impl_->bodies) {
    rb->system_ = nullptr;
    rb->index_ = -1;
    rb->body_ = nullptr;
  }
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Error("Layer collision " + std::to_string(a) + "/" + std::to_string(b) + " ignored: layers are 0 to 31");
    return;
  }
  auto set = [&](int x, int y) {
    auto& m = impl_->layerMasks[static_cast<std::size_t>(x)];
    const std::uint32_t bit = 1u << y;
    m = collide ? (m | bit) : (m & ~bit);
  };
  set(a, b);
  set(b, a);
  for (Collider* c : impl_->colliders) {
    const int layer = LayerOf(*c);
    if (layer != a && layer != b) continue;
    for (int i = 0; i < c->fixtureCount_; ++i) c->fixtures_[static_cast<std::size_t>(i)]->Refilter();
  }
}

bool PhysicsSystem::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return impl_->LayersCollide(a, b);
}

void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  Impl& m = *impl_;
  if (a.id_ == 0) a.id_ = m.nextId++;
  if (b.id_ == 0) b.id_ = m.nextId++;
  const std::uint64_t key = PairKey(a.id_, b.id_);
  auto it = std::lower_bound(m.ignored.begin(), m.ignored.end(), key);
  const bool present = it != m.ignored.end() && *it == key;
  if (ignore && !present) m.ignored.insert(it, key);
  if (!ignore && present) m.ignored.erase(it);
  if (ignore == present) return;
  for (Collider* c : {&a, &b})
    for (int i = 0; i < c->fixtureCount_; ++i) c->fixtures_[static_cast<std::size_t>(i)]->Refilter();
}

bool PhysicsSystem::IsIgnoringCollision(const Collider& a, const Collider& b) const {
  return a.id_ != 0 && b.id_ != 0 && impl_->Ignored(a, b);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
  const Vec2 dir = Vec2{direction.x, direction.z}.Normalized();
  if (dir.x == 0 && dir.y == 0) return std::nullopt;
  if (!(maxDistance > 0) || !Finite(origin)) return std::nullopt;
  const float length = std::min(maxDistance, kLongestRay);
  struct Callback : b2RayCastCallback {
    std::uint32_t mask = 0;
    bool triggers = false;
    b2Fixture* best = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
      if (f->IsSensor() && !triggers) return -1;
      if (!((mask >> LayerOf(*ColliderOf(f))) & 1u)) return -1;
      best = f;
      point = p;
      normal = n;
      fraction = frac;
      return frac;
    }
  } cb;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  const b2Vec2 p1(origin.x, origin.z);
  const b2Vec2 p2 = p1 + length * b2Vec2(dir.x, dir.y);
  impl_->world.RayCast(&cb, p1, p2);
  if (!cb.best) return std::nullopt;
  RaycastHit hit;
  hit.collider = ColliderOf(cb.best);
  hit.gameObject = &hit.collider->gameObject();
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = {cb.point.x, origin.y, cb.point.y};
  hit.normal = {cb.normal.x, 0, cb.normal.y};
  hit.distance = cb.fraction * length;
  return hit;
}

int PhysicsSystem::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                                 bool hitTriggers) const {
  if (!(radius >= 0) || !Finite(center)) return 0;
  const std::size_t first = out.size();
  struct Callback : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    std::uint32_t mask = 0;
    bool triggers = false;
    std::vector<Collider*>* out = nullptr;
    std::size_t first = 0;
    bool ReportFixture(b2Fixture* f) override {
      if (f->IsSensor() && !triggers) return true;
      Collider* c = ColliderOf(f);
      if (!((mask >> LayerOf(*c)) & 1u)) return true;
      if (std::find(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(), c) != out->end()) return true;
      if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out->push_back(c);
      return true;
    }
  } cb;
  cb.circle.m_radius = std::max(radius, kMinExtent);
  cb.at.Set(b2Vec2(center.x, center.z), 0);
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.out = &out;
  cb.first = first;
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.z - radius);
  box.upperBound.Set(center.x + radius, center.z + radius);
  impl_->world.QueryAABB(&cb, box);
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
  return static_cast<int>(out.size() - first);
}

void PhysicsSystem::SyncTransforms() {
  Impl& m = *impl_;
  m.SyncColliders();
  for (Rigidbody* rb : m.bodies) {
    const Transform& t = rb->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if ((p == rb->syncedPosition_ && q == rb->syncedRotation_) || !Finite(p)) continue;
    rb->body_->SetTransform(b2Vec2(p.x, p.z), AngleOfYaw(q.Yaw()));
    rb->syncedPosition_ = p;
    rb->syncedRotation_ = q;
  }
}

int PhysicsSystem::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsSystem::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

void PhysicsSystem::FixedStep(World& world) {
  Impl& m = *impl_;
  m.unloading = false;
  if (!m.scanned) m.ScanWorld(world);
  const float dt = world.time().deltaTime;
  if (dt <= 0) return;
  m.BeforeStep(dt);
  m.world.Step(dt, kVelocityIterations, kPositionIterations);
  m.AfterStep();
  m.CollectContacts();
  m.DiffContacts();
  m.DeliverQueued();
}

void PhysicsSystem::StepSimulation(float dt) {
  if (dt > 0) impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
}

void PhysicsSystem::BeforeSceneUnload(World&) {
  Impl& m = *impl_;
  m.unloading = true;
  if (m.dispatching) m.aborted = true;
  m.previous.clear();
}

// --- registration ------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider& c) {
  Impl& m = *impl_;
  if (c.index_ >= 0) return;
  if (c.id_ == 0) c.id_ = m.nextId++;
  c.index_ = static_cast<int>(m.colliders.size());
  m.colliders.push_back(&c);
  m.Bind(c);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
  Impl& m = *impl_;
  if (c.index_ < 0) return;
  const auto at = static_cast<std::size_t>(c.index_);
  m.colliders[at] = m.colliders.back();
  m.colliders[at]->index_ = c.index_;
  m.colliders.pop_back();
  c.index_ = -1;
  m.Unbind(c, &c);
  m.DeliverQueued();
}

void PhysicsSystem::ForgetCollider(Collider& c) {
  if (c.id_ == 0) return;
  const std::uint64_t id = c.id_;
  std::erase_if(impl_->ignored, [id](std::uint64_t key) { return (key >> 32) == id || (key & 0xFFFFFFFFu) == id; });
}

void PhysicsSystem::RebuildCollider(Collider& c) {
  if (c.index_ < 0) return;
  impl_->DestroyFixtures(c);
  impl_->CreateFixtures(c);
}

void PhysicsSystem::AddBody(Rigidbody& rb) {
  Impl& m = *impl_;
  if (rb.index_ >= 0) return;
  const Transform& t = rb.transform();
  const Vec3 p = Finite(t.position()) ? t.position() : Vec3{};
  b2BodyDef def;
  def.type = Impl::Kinematic(rb) ? b2_kinematicBody : b2_dynamicBody;
  def.position.Set(p.x, p.z);
  def.angle = AngleOfYaw(t.rotation().Yaw());
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = m.world.CreateBody(&def);
  rb.index_ = static_cast<int>(m.bodies.size());
  m.bodies.push_back(&rb);
  rb.syncedPosition_ = t.position();
  rb.syncedRotation_ = t.rotation();
  Impl::ApplySettings(rb);
  // Colliders below this body now move with it.
  for (Collider* c : m.colliders)
    if (Impl::FindBody(*c) != c->attached_) {
      m.Unbind(*c, nullptr);
      m.Bind(*c);
    }
  m.DeliverQueued();
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
  Impl& m = *impl_;
  if (rb.index_ < 0) return;
  const auto at = static_cast<std::size_t>(rb.index_);
  m.bodies[at] = m.bodies.back();
  m.bodies[at]->index_ = rb.index_;
  m.bodies.pop_back();
  rb.index_ = -1;
  // Its colliders fall back to an outer body or become static.
  for (Collider* c : m.colliders)
    if (c->attached_ == &rb) {
      m.Unbind(*c, nullptr);
      m.Bind(*c);
    }
  m.world.DestroyBody(rb.body_);
  rb.body_ = nullptr;
  m.DeliverQueued();
}

void PhysicsSystem::UpdateBody(Rigidbody& rb) {
  if (rb.index_ < 0) return;
  Impl::ApplySettings(rb);
}

}  // namespace eng
