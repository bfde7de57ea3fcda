#include "engine/scene/MotionBlend.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// The shorter way from a to b, normalised: a step turns a body by at most a
// half turn (the impostor looking the other way), where this and a
// spherical blend part by less than a pixel's worth of angle.
Quat Turn(Quat a, Quat b, float t) {
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (n < 1e-6f) return b;
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace

const MotionBlend::Entry* MotionBlend::Find(const Transform& t) const {
  for (const Entry& e : entries_)
    if (e.of.Raw() == &t && e.of) return &e;
  return nullptr;
}

void MotionBlend::Track(Transform& t) {
  for (Entry& e : entries_)
    if (e.of.Raw() == &t && e.of) {
      ++e.count;
      return;
    }
  // A dead entry at the same address is another object's: it goes first.
  std::erase_if(entries_, [](const Entry& e) { return !e.of; });
  Entry e;
  e.of = Ref<const Transform>(t);
  e.count = 1;
  entries_.push_back(e);
}

void MotionBlend::Untrack(const Transform& t) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->of.Raw() == &t && it->of) {
      if (--it->count <= 0) entries_.erase(it);
      return;
    }
}

void MotionBlend::BeforeStep() {
  std::erase_if(entries_, [](const Entry& e) { return !e.of; });
  for (Entry& e : entries_) {
    const Transform& t = *e.of;
    e.before = t.position();
    e.turnedBefore = t.rotation();
    e.primed = true;
  }
}

void MotionBlend::AfterStep() {
  for (Entry& e : entries_) {
    if (!e.of) continue;
    const Transform& t = *e.of;
    e.after = t.position();
    e.turnedAfter = t.rotation();
    // Tracked in the middle of the step (a fruit thrown): no state before it.
    if (!e.primed) {
      e.before = e.after;
      e.turnedBefore = e.turnedAfter;
    }
    e.primed = false;
    e.stepped = true;
  }
}

void MotionBlend::SetFraction(double share) { fraction_ = static_cast<float>(std::clamp(share, 0.0, 1.0)); }

MotionBlend::Carry MotionBlend::Blend(const Entry& e, const Transform& t) const {
  Carry c;
  if (!e.stepped) return c;
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  // Moved since the step by something else: drawn where it stands.
  if (p != e.after || q != e.turnedAfter) return c;
  const Vec3 to = Lerp(e.before, e.after, fraction_);
  const Quat turned = Turn(e.turnedBefore, e.turnedAfter, fraction_);
  if (to == p && turned == q) return c;
  c.moved = true;
  c.from = p;
  c.to = to;
  c.turn = turned * q.Inverse();
  return c;
}

MotionBlend::Carry MotionBlend::CarryOf(const Transform& t) const {
  if (entries_.empty()) return {};
  for (const Transform* x = &t; x; x = x->parent())
    if (const Entry* e = Find(*x)) return Blend(*e, *x);
  return {};
}

MotionBlend::Carry DrawnCarry(const Transform& t) { return t.gameObject().world().motion().CarryOf(t); }

Vec3 DrawnPosition(const Transform& t) { return DrawnCarry(t).Apply(t.position()); }

}  // namespace eng
