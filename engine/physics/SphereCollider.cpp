/*
 * Describes a sphere to the physics as one circle on the floor.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::Describe(Vec3 scale, ColliderShapes& out) const {
  // Scale (2, 1, -3) gives 3: the sign drops, and height counts too.
  const float grow = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = {center().x * scale.x, center().z * scale.z};
  s.radius = std::abs(radius_) * grow;
  out.Add(s);
}

}  // namespace eng
