#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace eng {

class GameObject;

// Told of the changes a UI rectangle's layout depends on that happen outside
// its own setters: its position set through the Transform, its parent or its
// children changing.
class TransformWatcher {
 public:
  enum class Change { Moved, Parent, Children };
  virtual void TransformChanged(Change change) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  // The object's life block, so a Ref<Transform> reads absent once it is gone.
  const LifeToken& Life() const;

  // Local pose.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    if (!SameBits(p, localPosition_)) PoseChanged();
    if (watcher_ && p != localPosition_) {
      localPosition_ = p;
      watcher_->TransformChanged(TransformWatcher::Change::Moved);
      return;
    }
    localPosition_ = p;
  }
  void SetLocalRotation(Quat q) {
    if (!SameBits(q, localRotation_)) PoseChanged();
    localRotation_ = q;
  }
  void SetLocalScale(Vec3 s) {
    if (!SameBits(s, localScale_)) ScaleChanged();
    localScale_ = s;
  }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees.x, degrees.y, degrees.z)); }

  // Counts of changes to the local position or rotation, and to the local
  // scale: a value stored bit for bit different, or a new parent. Whoever
  // built something from the pose (the physics, from a collider's chain of
  // parents) keeps the counts and looks again only once one has moved on;
  // an unchanged count means an unchanged local pose.
  std::uint32_t poseChanges() const { return poseChanges_; }
  std::uint32_t scaleChanges() const { return scaleChanges_; }
  // From now on every change of this transform (and of its object's layer)
  // is also counted by its world (World::reportedChanges): whoever keeps
  // many poses that rarely change (the physics, for its static shapes)
  // learns from one number that none of them did.
  void ReportChangesToWorld() { reportsChanges_ = true; }
  bool reportsChanges() const { return reportsChanges_; }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees.x, degrees.y, degrees.z)); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  // Turns the forward axis toward a world point.
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vec3 eulerDegrees) {
    SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
  }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // With worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void SetSiblingIndex(int index);

  // At most one watcher (the object's RectTransform); nullptr for none.
  void SetWatcher(TransformWatcher* w) { watcher_ = w; }
  TransformWatcher* watcher() const { return watcher_; }
  void Notify(TransformWatcher::Change change) const {
    if (watcher_) watcher_->TransformChanged(change);
  }

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();
  void PoseChanged() {
    ++poseChanges_;
    if (reportsChanges_) ReportChange();
  }
  void ScaleChanged() {
    ++scaleChanges_;
    if (reportsChanges_) ReportChange();
  }
  void ReportChange() const;
  template <class T>
  static bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformWatcher* watcher_ = nullptr;
  std::uint32_t poseChanges_ = 0;
  std::uint32_t scaleChanges_ = 0;
  bool reportsChanges_ = false;
};

}  // namespace eng
