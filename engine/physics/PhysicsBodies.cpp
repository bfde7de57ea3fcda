// Bodies and fixtures: a collider's shapes are built as fixtures on its
// rigidbody's body (or on a static body of its own when it has none), and
// rebuilt when its scale or its place on the body changes. Around each step,
// transforms that game code moved are read in (kinematic bodies sweep so that
// what they push is pushed) and the results are written back.
#include "engine/physics/internal/PhysicsImpl.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace eng {

using namespace physics;

// The nearest body in simulation on the collider's object or its ancestors.
Rigidbody* PhysicsSystem::Impl::FindBody(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->inSimulation()) return rb;
  return nullptr;
}

// Where the collider sits in its body's frame (position and yaw).
void PhysicsSystem::Impl::RelativePose(const Collider& c, Vec3& offset, float& yaw) {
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

void PhysicsSystem::Impl::CreateFixtures(Collider& c) {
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
    ++staticEpoch;
    offset = p;
    yaw = worldYaw;
  }
  c.chain_.Forget();
  MarkMoved(c);
  moversStale = true;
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

void PhysicsSystem::Impl::DestroyFixtures(Collider& c) {
  for (b2Fixture* f : c.fixtures()) f->GetBody()->DestroyFixture(f);
  c.fixtures_.fill(nullptr);
  c.fixtureCount_ = 0;
  moversStale = true;
  if (c.ownBody_) {
    ++staticEpoch;
    world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  if (c.attached_ && c.attached_->body_) UpdateMass(*c.attached_);
}

void PhysicsSystem::Impl::Bind(Collider& c) {
  c.attached_ = FindBody(c);
  CreateFixtures(c);
}

void PhysicsSystem::Impl::Unbind(Collider& c, Collider* leaving) {
  DestroyFixtures(c);
  c.attached_ = nullptr;
  EndContacts(c, leaving);
}

void PhysicsSystem::Impl::UpdateMass(Rigidbody& rb) {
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

void PhysicsSystem::Impl::ApplySettings(Rigidbody& rb) {
  b2Body* body = rb.body_;
  const b2BodyType type = Kinematic(rb) ? b2_kinematicBody : b2_dynamicBody;
  if (body->GetType() != type) {
    body->SetType(type);
    rb.settled_ = false;  // its boxes are still those of its last step as it was
  }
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

bool PhysicsSystem::Impl::BuiltAsTransforms(const Collider& c) const {
  const Transform& t = c.transform();
  if (!(t.lossyScale() == c.builtScale_)) return false;
  if (c.attached_) {
    if (&c.attached_->gameObject() == &c.gameObject()) return true;
    // Worked out through the world poses, the place on the body carries the
    // rounding of where the body now is: the same place, to the rounding.
    Vec3 offset;
    float yaw = 0;
    RelativePose(c, offset, yaw);
    const float slack = 1e-4f * (1 + c.builtOffset_.Length());
    return (offset - c.builtOffset_).Length() <= slack && std::abs(WrapAngle((yaw - c.builtYaw_) * kDeg2Rad)) <= 1e-4f;
  }
  return t.position() == c.builtOffset_ && t.rotation().Yaw() == c.builtYaw_;
}

void PhysicsSystem::Impl::SyncCollider(Collider& c) {
  if (ChainUnchanged(c)) {
    if constexpr (kVerifyCaches)
      if (!BuiltAsTransforms(c)) KeptValueWrong("collider's chain of transforms", c.gameObject().name());
    Relayer(c);
    return;
  }
  KeepChain(c);
  const Transform& t = c.transform();
  const Vec3 scale = t.lossyScale();
  bool rebuild = !(scale == c.builtScale_);
  if (!rebuild) {
    if (c.attached_) {
      if (&c.attached_->gameObject() != &c.gameObject()) {
        Vec3 offset;
        float yaw = 0;
        RelativePose(c, offset, yaw);
        rebuild = !(offset == c.builtOffset_) || yaw != c.builtYaw_;
      }
    } else {
      const Vec3 p = t.position();
      const float yaw = t.rotation().Yaw();
      if (!(p == c.builtOffset_) || yaw != c.builtYaw_) {
        c.ownBody_->SetTransform(b2Vec2(p.x, p.z), AngleOfYaw(yaw));
        ++staticEpoch;
        MarkMoved(c);
        c.builtOffset_ = p;
        c.builtYaw_ = yaw;
      }
    }
  }
  if (rebuild) {
    DestroyFixtures(c);
    CreateFixtures(c);
  }
  Relayer(c);
}

// A collider moved to another layer pairs by the new layer's rules.
void PhysicsSystem::Impl::Relayer(Collider& c) {
  const int layer = LayerOf(c);
  if (layer == c.builtLayer_) return;
  c.builtLayer_ = layer;
  MarkMoved(c);
  ++rulesEpoch;
  Refilter(c);
}

void PhysicsSystem::Impl::SyncColliders() {
  // Walls, doors at rest and zones are most colliders: while none of their
  // chains reported a change, those that keep their chain are passed over.
  const bool staticsQuiet = scene && scene->reportedChanges() == seenReported;
  for (Collider* c : colliders) {
    if (staticsQuiet && !c->attached_ && c->chain_.kept()) {
      if constexpr (kVerifyCaches)
        if (!ChainUnchanged(*c)) KeptValueWrong("world's count of static colliders' changes", c->gameObject().name());
      continue;
    }
    SyncCollider(*c);
  }
  if (scene) seenReported = scene->reportedChanges();
}

void PhysicsSystem::Impl::BeforeStep(float dt) {
  SyncColliders();
  steps.resize(bodies.size());
  std::uint64_t oldestDynamic = ~std::uint64_t{0};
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
    const b2Vec2 v = body->GetLinearVelocity();
    rb.still_ = v.x == 0 && v.y == 0 && body->GetAngularVelocity() == 0;
    if (body->GetType() == b2_dynamicBody) oldestDynamic = std::min(oldestDynamic, rb.serial_);
  }
  // A settled kinematic body that stands still this step sleeps through it:
  // integrated with no velocity and synchronised where it already is, it
  // would stay bit for bit as it is. A dynamic body touching it wakes it for
  // the step, as the solver always woke what it touched. Only one older than
  // every dynamic body may sleep: the solver lists bodies newest first and
  // grows each group of touching bodies from the first awake one it meets,
  // so such a body never starts a group, and every group is solved in the
  // order it always was.
  for (Rigidbody* rb : bodies) {
    b2Body* body = rb->body_;
    const bool sleeps =
        body->GetType() == b2_kinematicBody && rb->still_ && rb->settled_ && rb->serial_ < oldestDynamic;
    if (sleeps) VerifySettled(*rb);
    if (body->IsAwake() == sleeps) body->SetAwake(!sleeps);
  }
}

void PhysicsSystem::Impl::VerifySettled(const Rigidbody& rb) const {
  if constexpr (kVerifyCaches) {
    const b2Body& body = *rb.body_;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
      b2AABB fresh;
      f->GetShape()->ComputeAABB(&fresh, body.GetTransform(), 0);
      VerifyKeptBits("settled kinematic body", f->GetAABB(0), fresh, rb.gameObject().name());
    }
  }
}

void PhysicsSystem::Impl::AfterStep() {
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
      // A sweep ended with the body put at its target; a body that stood
      // still was left where it stood.
      rb.settled_ = true;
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
    // Frozen on both axes, a body is kinematic and never given a velocity:
    // it ends each step where it stands, its boxes worked out there.
    rb.settled_ = body->GetType() == b2_kinematicBody;
  }
}

void PhysicsSystem::Impl::ScanWorld(World& w) {
  scanned = true;
  scene = &w;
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

}  // namespace eng
