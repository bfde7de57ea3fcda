#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A sphere; its footprint is a circle. Scale by the largest axis.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, Vec3 center = {}) : radius_(radius) { SetCenter(center); }

  float radius() const { return radius_; }
  void SetRadius(float radius);

  void Describe(Vec3 scale, ColliderShapes& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
