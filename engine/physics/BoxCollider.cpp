/*
 * Scales a box's size and center into a flat x/z shape and announces a size change only when the
 * value differs.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace eng {

void BoxCollider::SetSize(Vec3 size) {
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Describe(Vec3 scale, ColliderShapes& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = {center().x * scale.x, center().z * scale.z};
  // Size 2 under a mirrored scale of -3 gives 3, not -3.
  s.halfExtents = {std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.z * scale.z) * 0.5f};
  out.Add(s);
}

}  // namespace eng
