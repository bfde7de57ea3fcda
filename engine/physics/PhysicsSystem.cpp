// The system's public side: layers and ignored pairs, the queries, the step's
// order, and the registration of colliders and bodies. The private structure
// is in PhysicsImpl.h; bodies and contacts have files of their own.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace eng {

using namespace physics;

// --- system --------------------------------------------------------------------

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

PhysicsSystem::~PhysicsSystem() {
  // The world should be gone by now; if not, its components forget us.
  for (Collider* c : impl_->colliders) {
    // Rigidbody's destructor and Push test system_ and index_ before calling back, so clearing
    // them stops a component that outlives the system from using it. The Box2D world goes with
    // impl_, so body_ and the fixture count are reset too.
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
    // One 32-bit mask per layer, bit y standing for layer y: SetLayerCollision(3, 5, false) clears
    // bit 5 of mask 3 and bit 3 of mask 5. The range check above keeps both the index and the
    // shift valid.
    auto& m = impl_->layerMasks[static_cast<std::size_t>(x)];
    const std::uint32_t bit = 1u << y;
    m = collide ? (m | bit) : (m & ~bit);
  };
  set(a, b);
  set(b, a);
  ++impl_->rulesEpoch;
  for (Collider* c : impl_->colliders) {
    const int layer = LayerOf(*c);
    if (layer != a && layer != b) continue;
    impl_->MarkMoved(*c);
    impl_->Refilter(*c);
  }
}

bool PhysicsSystem::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return impl_->LayersCollide(a, b);
}

void PhysicsSystem::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  Impl& m = *impl_;
  // Ids are handed out here too, since a pair may be ignored before either collider has been
  // added; 0 means none yet. AddCollider keeps an id that is already set, so the pair still
  // applies afterwards.
  if (a.id_ == 0) a.id_ = m.nextId++;
  if (b.id_ == 0) b.id_ = m.nextId++;
  const std::uint64_t key = PairKey(a.id_, b.id_);
  // The list stays sorted by key, so the search also gives the place to insert.
  auto it = std::lower_bound(m.ignored.begin(), m.ignored.end(), key);
  const bool present = it != m.ignored.end() && *it == key;
  if (ignore && !present) m.ignored.insert(it, key);
  if (!ignore && present) m.ignored.erase(it);
  if (ignore == present) return;
  m.MarkMoved(a);
  m.MarkMoved(b);
  for (Collider* c : {&a, &b}) m.Refilter(*c);
}

bool PhysicsSystem::IsIgnoringCollision(const Collider& a, const Collider& b) const {
  return a.id_ != 0 && b.id_ != 0 && impl_->Ignored(a, b);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
  const Vec2 dir = Vec2{direction.x, direction.z}.Normalized();
  if (dir.x == 0 && dir.y == 0) return std::nullopt;
  // The negated comparison turns NaN away along with zero and negative lengths; infinity passes
  // and is cut to kLongestRay.
  if (!(maxDistance > 0) || !Finite(origin)) return std::nullopt;
  const float length = std::min(maxDistance, kLongestRay);
  struct Callback : b2RayCastCallback {
    std::uint32_t mask = 0;
    bool triggers = false;
    b2Fixture* best = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
      // Box2D reports fixtures in no particular order. Returning -1 skips one and lets the ray go
      // on at its present length; returning frac below shortens the ray to this hit, so a later
      // report is nearer and the last one stored is the closest.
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
  // dir has length 1, so the fraction scales straight to a distance: a ray of length 20 hit at
  // 0.25 gives 5.
  hit.distance = cb.fraction * length;
  return hit;
}

int PhysicsSystem::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                                 bool hitTriggers) const {
  if (!(radius >= 0) || !Finite(center)) return 0;
  // out may already hold the caller's entries; the duplicate check, the sort and the count cover
  // just what comes after first.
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
      // A collider can own several fixtures, each reported by itself, so one already added is
      // passed over. Returning true keeps the query running.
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
  // The order in which Box2D's tree reports fixtures is arbitrary; sorting by id makes the result
  // repeatable.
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
    // A pose equal to the recorded one was not moved by game code. A non-finite position is
    // skipped without being recorded, so the body keeps its last pose until the transform is
    // usable again.
    if ((p == rb->syncedPosition_ && q == rb->syncedRotation_) || !Finite(p)) continue;
    rb->body_->SetTransform(b2Vec2(p.x, p.z), AngleOfYaw(q.Yaw()));
    rb->syncedPosition_ = p;
    rb->syncedRotation_ = q;
  }
}

std::optional<FloorBox> Collider::footprintBounds() const {
  if (index_ < 0 || fixtureCount_ == 0) return std::nullopt;
  // The boxes the broad phase keeps: exact for static shapes, and for a
  // body's the sweep of its last step, which holds where it is now.
  b2AABB all = fixtures_[0]->GetAABB(0);
  for (b2Fixture* f : fixtures().subspan(1)) all.Combine(f->GetAABB(0));
  return FloorBox{{all.lowerBound.x, all.lowerBound.y}, {all.upperBound.x, all.upperBound.y}};
}

int PhysicsSystem::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsSystem::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
std::uint32_t PhysicsSystem::staticChanges() const { return impl_->staticEpoch; }

void PhysicsSystem::FixedStep(World& world) {
  Impl& m = *impl_;
  m.unloading = false;
  m.scene = &world;
  if (!m.scanned) m.ScanWorld(world);
  const float dt = world.time().deltaTime;
  if (dt <= 0) return;
  m.BeforeStep(dt);
  m.world.Step(dt, kVelocityIterations, kPositionIterations);
  m.AfterStep();
  m.CollectContacts();
  m.DiffContacts();
  // Delivery waits until world.Step has returned: Box2D is locked while stepping and cannot create
  // or destroy bodies and fixtures then, which callbacks may ask for.
  m.DeliverQueued();
}

void PhysicsSystem::StepSimulation(float dt) {
  if (dt <= 0) return;
  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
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
  // An id survives RemoveCollider, so a collider disabled and enabled again keeps its ignored
  // pairs.
  if (c.id_ == 0) c.id_ = m.nextId++;
  c.index_ = static_cast<int>(m.colliders.size());
  m.colliders.push_back(&c);
  ++m.staticEpoch;  // one more collider that queries see
  m.Bind(c);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
  Impl& m = *impl_;
  if (c.index_ < 0) return;
  const auto at = static_cast<std::size_t>(c.index_);
  // The last entry fills the gap: removing B from A, B, C, D leaves A, D, C with D's index_ now 1.
  // If c is itself last, it is written over itself, which is why its index_ becomes -1 only
  // afterwards.
  m.colliders[at] = m.colliders.back();
  m.colliders[at]->index_ = c.index_;
  m.colliders.pop_back();
  c.index_ = -1;
  m.moversStale = true;
  ++m.staticEpoch;
  m.Unbind(c, &c);
  m.DeliverQueued();
}

void PhysicsSystem::ForgetCollider(Collider& c) {
  if (c.id_ == 0) return;
  const std::uint64_t id = c.id_;
  // A key holds one id in its upper 32 bits and the other in its lower, so id 7 is looked for in
  // both halves. Erasing keeps the rest in order for lower_bound.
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
  // Box2D asserts that a new body's position is valid, so a non-finite one is replaced by the
  // origin.
  const Vec3 p = Finite(t.position()) ? t.position() : Vec3{};
  b2BodyDef def;
  def.type = Impl::Kinematic(rb) ? b2_kinematicBody : b2_dynamicBody;
  def.position.Set(p.x, p.z);
  def.angle = AngleOfYaw(t.rotation().Yaw());
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = m.world.CreateBody(&def);
  rb.serial_ = m.nextBodySerial++;
  rb.settled_ = false;
  rb.index_ = static_cast<int>(m.bodies.size());
  m.bodies.push_back(&rb);
  rb.syncedPosition_ = t.position();
  rb.syncedRotation_ = t.rotation();
  m.ApplySettings(rb);
  // Colliders below this body now move with it.
  for (Collider* c : m.colliders)
    if (Impl::FindBody(*c) != c->attached_) {
      m.Unbind(*c, nullptr);
      m.Bind(*c);
    }
  // Delivered after the loop because callbacks may add or remove colliders, which would change the
  // list being walked.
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
  // DestroyBody also frees fixtures still attached to the body, so the colliders must have been
  // rebound first.
  m.world.DestroyBody(rb.body_);
  rb.body_ = nullptr;
  m.DeliverQueued();
}

void PhysicsSystem::UpdateBody(Rigidbody& rb) {
  // A body outside the simulation needs nothing yet: AddBody applies the settings when it joins.
  if (rb.index_ < 0) return;
  impl_->ApplySettings(rb);
}

}  // namespace eng
