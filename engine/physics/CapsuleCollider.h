#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A capsule along one local axis (0 = x, 1 = y, 2 = z). Upright capsules,
// the usual character shape, have a circular footprint; lying ones have a
// rounded rectangle.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, int direction = 1) : radius_(radius), height_(height) {
    SetDirection(direction);
  }

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetDirection(int direction);

  void Describe(Vec3 scale, ColliderShapes& out) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace eng
