/*
 * Works out world poses by walking up the chain of parents at each call, so nothing is cached and
 * the cost grows with depth. World setters turn their argument into the parent's space and store
 * it through the local setters in the header, which count changes and tell the watcher.
 * Reparenting keeps parent_ and the parent's children_ in step, then has the world refresh which
 * objects are active, since that depends on the parent.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

const LifeToken& Transform::Life() const { return owner_->Life(); }

void Transform::ReportChange() const { owner_->world().NoteReportedChange(); }

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale().Scaled(localScale_) : localScale_; }

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Transform::SetRotation(Quat world) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 p = localRotation_ * local.Scaled(localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, from the root down: offset, then rotation, then scale.
// With no parent or rotation, offset x 1 and scale x 2, a world x of 5 gives (5 - 1) / 2 = 2. An
// axis of scale 0 gives 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 dir = worldTarget - position();
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  PoseChanged();
  ScaleChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Refuse cycles: a transform cannot become a child of its own descendant.
  for (Transform* t = parent; t; t = t->parent_)
    if (t == this) return;
  // Read before detaching, as all three go through the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) parent_->Notify(TransformWatcher::Change::Children);
  DetachFromParent();
  parent_ = parent;
  PoseChanged();
  ScaleChanged();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (parent_) {
      // A world scale of 2 under a parent scaled by 4 is stored as 0.5; on an axis where the
      // parent's scale is 0 the world value is stored as it is.
      const Vec3 ps = parent_->lossyScale();
      auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
      SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    } else {
      SetLocalScale(worldScale);
    }
  }
  if (parent_) parent_->Notify(TransformWatcher::Change::Children);
  Notify(TransformWatcher::Change::Parent);
  owner_->world().OnActiveChanged(*owner_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Looks only at direct children for each name. For "a/b", a child "a" without a "b" does not end
// the search, as a later sibling may also be called "a".
Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: moving A of A, B, C to index 5 leaves two siblings, so 5 becomes 2
  // and the order B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  parent_->Notify(TransformWatcher::Change::Children);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace eng
