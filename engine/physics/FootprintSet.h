#pragma once
// A few colliders asked often whether a box in the floor plane meets one of
// their footprints (as Collider::footprintBounds gives them): a crewmate
// looking for the level's doors ahead of it every frame. The boxes of those
// without a body are kept while the physics' count of static changes stands
// (PhysicsSystem::staticChanges: a static footprint built, moved or torn
// down, a collider joining or leaving); those on a body move with it and are
// read every time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Handle.h"

namespace eng {

class PhysicsSystem;

class FootprintSet {
 public:
  void Assign(std::vector<Ref<Collider>> colliders);
  const std::vector<Ref<Collider>>& colliders() const { return colliders_; }
  // Whether `box` meets the footprint of one of them in play (edges touching count).
  bool Meets(const PhysicsSystem* physics, const FloorBox& box) const;

 private:
  void Gather(std::vector<FloorBox>& statics, std::vector<std::size_t>& onBodies) const;

  std::vector<Ref<Collider>> colliders_;
  mutable std::vector<FloorBox> staticBoxes_;
  mutable std::vector<std::size_t> onBodies_;  // indices into colliders_
  mutable std::uint32_t keptAt_ = 0;
  mutable bool kept_ = false;
};

}  // namespace eng
