// Contacts, after each step, in four stages:
//  1. Pairing. Solid contacts come from the solver's touching contacts
//     (the contact filter already applied the layer and ignore rules and
//     left triggers out); trigger overlaps are found here, because a trigger
//     pair needs a body on at least one side only (kinematic against
//     kinematic or static counts, which the solver never pairs). Only
//     colliders whose footprint moved since the last pass (their body moved,
//     they were built, moved by hand, switched or re-layered, their ignore
//     rules changed) query around themselves; a trigger pair of two that
//     stood still is kept as it was, since its overlap cannot have changed.
//     A pair is keyed by the two collider ids (lower first) and its kind,
//     and found once however many shapes touch.
//  2. Diff. The sorted pairs of this step are merged against those of the
//     last step: only in this step is Enter, in both is Stay, only in the last
//     is Exit. This step's pairs are then kept for the next.
//  3. Ending. A collider that leaves the simulation (disabled, deactivated,
//     destroyed) ends its pairs at once: the other side gets Exit, the
//     leaving side nothing. One that moves to another body (a body added or
//     removed above it) ends them too, with Exit to both sides. Enter and
//     Stay still queued for it in this pass are cancelled, and a pair whose
//     Enter never went out gets no Exit either. A scene unload drops every
//     pair silently.
//  4. Dispatch. Events go out in order, to the lower id's side first, each
//     to every active component of the collider's object and then of its
//     rigidbody's object; solid contacts carry the point and a normal toward
//     the receiver. Callbacks may queue more events (they go out in the same
//     pass); a scene unload from a callback aborts the pass.
#include "engine/physics/internal/PhysicsImpl.h"

#include <algorithm>

namespace eng {

using namespace physics;

// Trigger overlaps around one collider whose footprint moved.
struct PhysicsSystem::Impl::TriggerQuery : b2QueryCallback {
  Impl* impl = nullptr;
  Collider* mover = nullptr;
  b2Fixture* fixture = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    Collider* other = ColliderOf(f);
    // A trigger pair needs a body on at least one side, and two colliders
    // of one body never touch.
    if (!impl->TriggerCandidate(*mover, *other)) return true;
    if (!b2TestOverlap(fixture->GetShape(), 0, f->GetShape(), 0, fixture->GetBody()->GetTransform(),
                       f->GetBody()->GetTransform()))
      return true;
    const b2Vec2 at = mover->attached_ ? fixture->GetBody()->GetPosition() : f->GetBody()->GetPosition();
    impl->AddPair(impl->current, *mover, *other, kTrigger, at, b2Vec2(0, 0));
    return true;
  }
};

// The static shapes whose boxes overlap a collider's grown box.
struct PhysicsSystem::Impl::NearQuery : b2QueryCallback {
  std::vector<b2Fixture*>* out = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    if (!ColliderOf(f)->attached_) out->push_back(f);
    return true;
  }
};

void PhysicsSystem::Impl::StaticLayers(std::uint32_t& all, std::uint32_t& triggers) const {
  all = triggers = 0;
  for (const Collider* s : colliders) {
    if (s->attached_ || s->fixtureCount_ == 0) continue;
    const std::uint32_t bit = 1u << LayerOf(*s);
    all |= bit;
    if (s->isTrigger_) triggers |= bit;
  }
}

void PhysicsSystem::Impl::PairMover(Collider& c, const b2AABB& box) {
  // Only statics of a layer this one collides with, and triggers for a
  // solid one, can ever pair with it: with none of those anywhere (the
  // radars, the crew's own bodies) there is nothing to look for.
  if (layersEpoch != StaticsEpoch()) {
    StaticLayers(staticLayers, staticTriggerLayers);
    layersEpoch = StaticsEpoch();
  } else if constexpr (kVerifyCaches) {
    std::uint32_t all = 0, triggers = 0;
    StaticLayers(all, triggers);
    VerifyKept("layers of the static colliders", std::pair(staticLayers, staticTriggerLayers),
               std::pair(all, triggers));
  }
  const std::uint32_t partners = layerMasks[static_cast<std::size_t>(LayerOf(c))];
  near.clear();
  if ((partners & (c.isTrigger_ ? staticLayers : staticTriggerLayers)) != 0) {
    NearQuery query;
    query.out = &near;
    world.QueryAABB(&query, box);
  }
  for (b2Fixture* f : c.fixtures()) {
    const b2Transform& at = f->GetBody()->GetTransform();
    b2AABB own;
    f->GetShape()->ComputeAABB(&own, at, 0);
    for (b2Fixture* g : near) {
      if (!b2TestOverlap(own, g->GetAABB(0))) continue;
      Collider& other = *ColliderOf(g);
      if (!TriggerCandidate(c, other)) continue;
      if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, at, g->GetBody()->GetTransform())) continue;
      AddPair(current, c, other, kTrigger, f->GetBody()->GetPosition(), b2Vec2(0, 0));
    }
    for (const MoverBox& m : movers) {
      Collider& other = *m.collider;
      if (!b2TestOverlap(own, m.box) || !TriggerCandidate(c, other)) continue;
      for (b2Fixture* g : other.fixtures()) {
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, at, g->GetBody()->GetTransform())) continue;
        AddPair(current, c, other, kTrigger, f->GetBody()->GetPosition(), b2Vec2(0, 0));
        break;
      }
    }
  }
}

namespace {
// The box around all of a collider's shapes where its body now is.
b2AABB BoxOf(const std::span<b2Fixture* const> fixtures) {
  b2AABB all;
  bool first = true;
  for (b2Fixture* f : fixtures) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
    if (first) {
      all = box;
    } else {
      all.Combine(box);
    }
    first = false;
  }
  return all;
}
}  // namespace

void PhysicsSystem::Impl::RebuildMovers() {
  movers.clear();
  attachedColliders.clear();
  for (Collider* c : colliders) {
    if (!c->attached_) continue;
    attachedColliders.push_back(c);
    if (c->fixtureCount_ > 0) movers.push_back({c, BoxOf(c->fixtures())});
  }
  moversStale = false;
}

void PhysicsSystem::Impl::VerifyMovers() const {
  std::size_t attached = 0, withShapes = 0;
  for (const Collider* c : colliders) {
    if (!c->attached_) continue;
    VerifyKept("colliders on bodies", static_cast<const Collider*>(attachedColliders[attached++]), c,
               c->gameObject().name());
    if (c->fixtureCount_ == 0) continue;
    const MoverBox& m = movers[withShapes++];
    VerifyKept("colliders on bodies", static_cast<const Collider*>(m.collider), c, c->gameObject().name());
    VerifyKeptBits("box of a collider on a body", m.box, BoxOf(c->fixtures()), c->gameObject().name());
  }
  VerifyKept("colliders on bodies", attachedColliders.size(), attached);
  VerifyKept("colliders on bodies", movers.size(), withShapes);
}

void PhysicsSystem::Impl::VerifyTriggerPairs(const std::vector<Pair>& kept) {
  // Every pair of a collider on a body with any other, tested by boxes and
  // then shape by shape as PairMover does, as a pass in which every
  // collider moved would find them.
  std::vector<Pair> fresh;
  for (Collider* x : attachedColliders)
    for (Collider* y : colliders) {
      if (y == x || (y->attached_ && y->id_ < x->id_)) continue;  // each pair once
      if (y->attached_ == x->attached_ || (!x->isTrigger_ && !y->isTrigger_) || !Allowed(*x, *y)) continue;
      if (x->fixtureCount_ == 0 || y->fixtureCount_ == 0) continue;
      const b2AABB yBox = BoxOf(y->fixtures());
      bool touch = false;
      for (b2Fixture* f : x->fixtures()) {
        b2AABB own;
        f->GetShape()->ComputeAABB(&own, f->GetBody()->GetTransform(), 0);
        if (y->attached_ && !b2TestOverlap(own, yBox)) continue;
        for (b2Fixture* g : y->fixtures()) {
          if (!y->attached_ && !b2TestOverlap(own, g->GetAABB(0))) continue;
          touch = touch || b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                                         g->GetBody()->GetTransform());
        }
      }
      if (touch) AddPair(fresh, *x, *y, kTrigger, b2Vec2(0, 0), b2Vec2(0, 0));
    }
  std::sort(fresh.begin(), fresh.end(), [](const Pair& a, const Pair& b) { return Before(a, b); });
  std::size_t k = 0;
  for (const Pair& p : kept) {
    if (p.kind != kTrigger) continue;
    const bool same = k < fresh.size() && Same(p, fresh[k]) && p.a == fresh[k].a && p.b == fresh[k].b &&
                      p.aBodyObject == fresh[k].aBodyObject && p.bBodyObject == fresh[k].bBodyObject;
    if (!same)
      KeptValueWrong("trigger pairs of colliders that stood still",
                     p.a->gameObject().name() + " / " + p.b->gameObject().name());
    ++k;
  }
  if (k != fresh.size())
    KeptValueWrong("trigger pairs of colliders that stood still",
                   "a pair is missing: " + fresh[k].a->gameObject().name() + " / " + fresh[k].b->gameObject().name());
}

void PhysicsSystem::Impl::CollectContacts() {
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
  // A body that moved since the last pass moves its colliders' footprints.
  bool anyBodyMoved = false;
  for (Rigidbody* rb : bodies) {
    const b2Vec2 p = rb->body_->GetPosition();
    const float angle = rb->body_->GetAngle();
    rb->pairMoved_ = p.x != rb->pairedX_ || p.y != rb->pairedY_ || angle != rb->pairedAngle_;
    if (!rb->pairMoved_) continue;
    anyBodyMoved = true;
    rb->pairedX_ = p.x;
    rb->pairedY_ = p.y;
    rb->pairedAngle_ = angle;
  }
  const bool rebuilt = moversStale;
  if (moversStale) RebuildMovers();
  bool anyMoved = staticMoved;
  for (Collider* c : attachedColliders) {
    if (anyBodyMoved && c->attached_->pairMoved_) c->moved_ = true;
    anyMoved = anyMoved || c->moved_;
  }
  // Trigger pairs of two colliders that stood still stand as they were; the
  // moved ones look around themselves again.
  for (const Pair& p : previous)
    if (p.kind == kTrigger && !p.a->moved_ && !p.b->moved_) current.push_back(p);
  // Each moved collider that moves with a body meets the others by their
  // boxes (those that did not move are where they were), and the static
  // shapes it overlaps.
  if (anyMoved && !rebuilt)
    for (MoverBox& m : movers)
      if (m.collider->moved_) m.box = BoxOf(m.collider->fixtures());
  if constexpr (kVerifyCaches)
    if (!rebuilt) VerifyMovers();
  if (anyMoved) {
    for (const MoverBox& m : movers)
      if (m.collider->moved_) PairMover(*m.collider, m.box);
    if (staticMoved) {
      // A moved static shape looks around itself for bodies' colliders.
      TriggerQuery query;
      query.impl = this;
      for (Collider* c : colliders) {
        if (!c->moved_ || c->attached_) continue;
        query.mover = c;
        for (b2Fixture* f : c->fixtures()) {
          b2AABB box;
          f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
          query.fixture = f;
          world.QueryAABB(&query, box);
        }
      }
      for (Collider* c : colliders) c->moved_ = false;
      staticMoved = false;
    } else {
      for (Collider* c : attachedColliders) c->moved_ = false;
    }
  }
  // Comparators as lambdas, so that the sort inlines them.
  std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return Before(x, y); });
  // Colliders made of several shapes touch once.
  current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return Same(x, y); }),
                current.end());
  if constexpr (kVerifyCaches) VerifyTriggerPairs(current);
}

void PhysicsSystem::Impl::DiffContacts() {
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
void PhysicsSystem::Impl::EndContacts(Collider& c, Collider* leaving) {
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
      if (e.phase == Phase::Enter && unannouncedCount < 8)
        unannounced[unannouncedCount++] = e.pair.key * 2 + e.pair.kind;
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

void PhysicsSystem::Impl::Call(GameObject& object, const Event& e, Collider& other, const Collision* collision) {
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

void PhysicsSystem::Impl::DeliverSide(const Event& e, Collider& self, GameObject* bodyObject, Collider& other,
                                      float normalSign) {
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

void PhysicsSystem::Impl::Deliver(const Event& e) {
  Collider& a = *e.pair.a;
  Collider& b = *e.pair.b;
  if (e.phase != Phase::Exit && (!a.inSimulation() || !b.inSimulation())) return;
  // The normal points from the other side toward the receiver.
  DeliverSide(e, a, e.pair.aBodyObject, b, -1);
  if (aborted) return;
  if (e.phase != Phase::Exit && (!a.inSimulation() || !b.inSimulation())) return;
  DeliverSide(e, b, e.pair.bBodyObject, a, 1);
}

void PhysicsSystem::Impl::DeliverQueued() {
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

}  // namespace eng
