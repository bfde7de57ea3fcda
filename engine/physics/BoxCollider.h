#pragma once
#include "engine/physics/Collider.h"

namespace eng {

// A box; its footprint is size.x by size.z (size.y is kept for the height
// the game may read, the physics ignores it).
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 size, Vec3 center = {}) : size_(size) { SetCenter(center); }

  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);

  void Describe(Vec3 scale, ColliderShapes& out) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace eng
