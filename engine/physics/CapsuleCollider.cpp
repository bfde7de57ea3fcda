/*
 * Turns a capsule into its flat footprint on the ground plane: one circle, or a box with a circle
 * at each end. The setters pass real changes to ShapeChanged, so setting the same value again
 * costs no rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

void CapsuleCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // Replaced before the comparison below, so a bad value on an upright capsule warns but rebuilds
  // nothing.
  if (direction < 0 || direction > 2) {
    Log::Warning("Capsule direction " + std::to_string(direction) + " is not 0, 1 or 2; using 1 (upright)");
    direction = 1;
  }
  if (direction_ == direction) return;
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::Describe(Vec3 scale, ColliderShapes& out) const {
  const Vec2 c{center().x * scale.x, center().z * scale.z};
  // Mirrored scales flip the centre's offset but must not make sizes negative.
  const float sx = std::abs(scale.x), sy = std::abs(scale.y), sz = std::abs(scale.z);
  // The radius grows with the larger of the two cross axes, the length with its own.
  float r = std::abs(radius_), half = std::abs(height_) * 0.5f;
  switch (direction_) {
    case 0:
      r *= std::max(sy, sz);
      half *= sx;
      break;
    case 2:
      r *= std::max(sx, sy);
      half *= sz;
      break;
    default:
      r *= std::max(sx, sz);
      half *= sy;
      break;
  }
  ColliderShape end;
  end.kind = ColliderShape::Kind::Circle;
  end.radius = r;
  // Upright, the length doesn't show from above. Lying with half <= r, the middle box would have
  // no length.
  if (direction_ == 1 || half <= r) {
    end.center = c;
    out.Add(end);
    return;
  }
  // Radius 0.5 and height 2 along x, unscaled, give reach 0.5: circles at -0.5 and 0.5, total
  // length 2.
  const float reach = half - r;  // from the centre to each end's circle
  const Vec2 axis = direction_ == 0 ? Vec2{1, 0} : Vec2{0, 1};
  ColliderShape middle;
  middle.kind = ColliderShape::Kind::Box;
  middle.center = c;
  middle.halfExtents = direction_ == 0 ? Vec2{reach, r} : Vec2{r, reach};
  out.Add(middle);
  end.center = c + axis * reach;
  out.Add(end);
  end.center = c - axis * reach;
  out.Add(end);
}

}  // namespace eng
