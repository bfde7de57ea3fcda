/*
 * Keeps each tween as a plain record in a list ordered by id and runs them from one loop. The
 * making methods fill a record and hand it to Add, and the builder it returns looks the record up
 * by id for each setting. Advance uses up the delay, lets Begin fix the starting state once, has
 * Apply write the value, and then fires completion. Cancelling only marks a record; marked ones
 * leave the list at the end of Advance, where tweens made meanwhile join it.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {
// Frame times are floats: 50 frames of 0.02 s add up to a hair under 1 s. A
// tween that close to its end counts as finished.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// --- builder -------------------------------------------------------------------

TweenBuilder& TweenBuilder::SetEase(Ease ease) {
  // Looked up by id on every call, because a pointer to the record would go stale when the list
  // grows. Once the tween is gone, the setter does nothing.
  if (auto* t = system_->Find(id_)) t->ease = ease;
  return *this;
}
TweenBuilder& TweenBuilder::SetDelay(float seconds) {
  if (auto* t = system_->Find(id_)) t->delayLeft = std::max(0.0f, seconds);
  return *this;
}
TweenBuilder& TweenBuilder::OnUpdate(std::function<void(float)> callback) {
  if (auto* t = system_->Find(id_)) t->onUpdate = std::move(callback);
  return *this;
}
TweenBuilder& TweenBuilder::OnComplete(std::function<void()> callback) {
  if (auto* t = system_->Find(id_)) t->onComplete = std::move(callback);
  return *this;
}
TweenBuilder& TweenBuilder::SetOwner(GameObject& owner) {
  if (auto* t = system_->Find(id_)) {
    // An unset owner and a destroyed one both read as empty; hasOwner tells them apart in Alive.
    t->owner = Ref<GameObject>(owner);
    t->hasOwner = true;
  }
  return *this;
}
TweenBuilder& TweenBuilder::SetSubdivisions(int subdivisions) {
  // Counts only until the tween starts, since Begin samples the path once.
  if (auto* t = system_->Find(id_)) t->subdivisions = std::max(1, subdivisions);
  return *this;
}
TweenBuilder& TweenBuilder::SetUnscaledTime(bool unscaled) {
  if (auto* t = system_->Find(id_)) t->unscaled = unscaled;
  return *this;
}

// --- making tweens ----------------------------------------------------------------

TweenBuilder TweenSystem::Add(Tween tween) {
  // Ids rise from 1, so appending keeps the list sorted for the binary search in Find, and 0 stays
  // free for "no tween".
  tween.id = nextId_++;
  tween.duration = std::max(0.0f, tween.duration);
  const TweenId id{tween.id};
  (advancing_ ? added_ : tweens_).push_back(std::move(tween));
  return TweenBuilder(*this, id);
}

TweenBuilder TweenSystem::Value(float from, float to, float duration) {
  Tween t;
  t.kind = Kind::Value;
  t.from = from;
  t.to = to;
  t.duration = duration;
  return Add(std::move(t));
}

TweenBuilder TweenSystem::MoveTo(Transform& target, Vec3 to, float duration) {
  Tween t;
  t.kind = Kind::Move;
  t.target = &target;
  // Guards the raw target pointer: Alive checks this reference before a step touches the
  // transform.
  t.targetObject = Ref<GameObject>(target.gameObject());
  t.end = to;
  t.duration = duration;
  return Add(std::move(t));
}

TweenBuilder TweenSystem::MoveAlongPath(Transform& target, std::span<const Vec3> points, float duration) {
  Tween t;
  t.kind = Kind::Path;
  t.target = &target;
  t.targetObject = Ref<GameObject>(target.gameObject());
  t.points.assign(points.begin(), points.end());
  t.duration = duration;
  if (t.points.empty())
    Log::Warning("Tween path for " + target.gameObject().name() + " has no points; it only completes");
  return Add(std::move(t));
}

// --- queries and cancelling ------------------------------------------------------

TweenSystem::Tween* TweenSystem::Find(TweenId id) {
  auto search = [&](std::vector<Tween>& list) -> Tween* {
    // Finds the first id not below the wanted one, so the match must still be checked: with ids 3,
    // 5, 9, a search for 7 lands on 9 and gives nullptr.
    auto it =
        std::lower_bound(list.begin(), list.end(), id.value, [](const Tween& t, std::uint64_t v) { return t.id < v; });
    return it != list.end() && it->id == id.value ? &*it : nullptr;
  };
  if (Tween* t = search(tweens_)) return t;
  return search(added_);
}

const TweenSystem::Tween* TweenSystem::Find(TweenId id) const { return const_cast<TweenSystem*>(this)->Find(id); }

bool TweenSystem::Alive(const Tween& t) const {
  if (t.hasOwner && !t.owner) return false;
  if (t.target && !t.targetObject) return false;
  return true;
}

void TweenSystem::Cancel(TweenId id) {
  // Only marked, never erased here: a callback may cancel while Advance is walking the list.
  if (Tween* t = Find(id)) t->done = true;
}

void TweenSystem::CancelAll(const GameObject& owner) {
  auto mark = [&](std::vector<Tween>& list) {
    for (Tween& t : list)
      if ((t.hasOwner && t.owner.Raw() == &owner) || (t.target && t.targetObject.Raw() == &owner)) t.done = true;
  };
  mark(tweens_);
  mark(added_);
}

void TweenSystem::CancelAll() {
  for (Tween& t : tweens_) t.done = true;
  for (Tween& t : added_) t.done = true;
}

bool TweenSystem::IsRunning(TweenId id) const {
  const Tween* t = Find(id);
  return t && !t->done && Alive(*t);
}

std::size_t TweenSystem::RunningCount() const {
  std::size_t n = 0;
  for (const Tween& t : tweens_) n += !t.done && Alive(t);
  for (const Tween& t : added_) n += !t.done && Alive(t);
  return n;
}

// --- running ------------------------------------------------------------------

void TweenSystem::Update(World& world) { Advance(world.time().deltaTime, world.time().unscaledDeltaTime); }

void TweenSystem::Begin(Tween& t) {
  t.started = true;
  if (t.kind == Kind::Move) {
    // Read at the first step, not in MoveTo, so whatever moved the object during the delay is
    // taken into account.
    t.start = t.target->position();
  } else if (t.kind == Kind::Path) {
    t.path = CatmullRomPath(t.points, t.subdivisions);
  }
}

void TweenSystem::Apply(Tween& t, float eased) {
  float reported = eased;
  switch (t.kind) {
    case Kind::Value: reported = Lerp(t.from, t.to, eased); break;
    case Kind::Move: {
      const Vec3 p = Lerp(t.start, t.end, eased);
      t.target->SetPosition(p);
      break;
    }
    case Kind::Path: {
      if (t.path.empty()) break;
      // Overshooting curves leave 0..1, but the path has no points beyond its ends; onUpdate still
      // gets the unclamped progress.
      const Vec3 p = t.path.At(Clamp01(eased));
      t.target->SetPosition(p);
      break;
    }
  }
  if (t.onUpdate) t.onUpdate(reported);
}

void TweenSystem::Advance(float scaled, float unscaled) {
  advancing_ = true;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.done) continue;
    if (!Alive(t)) {
      t.done = true;  // owner gone: no callbacks at all
      continue;
    }
    float dt = std::max(0.0f, t.unscaled ? unscaled : scaled);
    if (t.delayLeft > 0) {
      t.delayLeft -= dt;
      if (t.delayLeft > kTimeSlack) continue;
      // Time left over from the delay goes into the motion: with 0.05 s to wait and a 0.08 s
      // frame, the tween starts 0.03 s in.
      dt = std::max(0.0f, -t.delayLeft);
      t.delayLeft = 0;
    }
    if (!t.started) Begin(t);
    t.elapsed += dt;
    // A zero duration finishes on its first step, which also keeps it out of the division below.
    // Finishing uses exactly 1, so the slack never leaves a value short of its end.
    const bool finished = t.duration <= 0 || t.elapsed + kTimeSlack >= t.duration;
    const float linear = finished ? 1.0f : static_cast<float>(t.elapsed / t.duration);
    Apply(t, Evaluate(t.ease, linear));
    // The update callback may have cancelled this very tween; then completion must not fire.
    if (!finished || t.done) continue;
    // Set before the callback, so IsRunning already answers false inside it.
    t.done = true;
    // Moved out: the callback may make tweens or rebind this one's callbacks.
    if (auto complete = std::move(t.onComplete)) complete();
  }
  advancing_ = false;
  // Erasing keeps the order, and waiting tweens have higher ids than those walked, so appending
  // them leaves the list sorted.
  std::erase_if(tweens_, [](const Tween& t) { return t.done; });
  if (!added_.empty()) {
    for (Tween& t : added_)
      if (!t.done) tweens_.push_back(std::move(t));
    added_.clear();
  }
}

}  // namespace eng
