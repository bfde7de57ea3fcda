/*
 * Tests a box first against cached boxes of the colliders without a body, then against footprints
 * read live from those on one; Gather sorts the assigned colliders into these two groups.
 */
#include "engine/physics/FootprintSet.h"

#include <utility>

#include "engine/core/Verify.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {

namespace {
bool Overlap(const FloorBox& a, const FloorBox& b) {
  return a.lower.x <= b.upper.x && b.lower.x <= a.upper.x && a.lower.y <= b.upper.y && b.lower.y <= a.upper.y;
}
}  // namespace

void FootprintSet::Assign(std::vector<Ref<Collider>> colliders) {
  colliders_ = std::move(colliders);
  // The kept indices point into the old list, so they must not outlive it.
  kept_ = false;
}

void FootprintSet::Gather(std::vector<FloorBox>& statics, std::vector<std::size_t>& onBodies) const {
  statics.clear();
  onBodies.clear();
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    const Collider* c = colliders_[i].Get();
    if (!c) continue;
    if (c->attachedRigidbody()) {
      // Listed even with no footprint now, since Meets reads it anew.
      onBodies.push_back(i);
    } else if (const auto box = c->footprintBounds()) {
      statics.push_back(*box);
    }
  }
}

bool FootprintSet::Meets(const PhysicsSystem* physics, const FloorBox& box) const {
  const std::uint32_t changes = physics ? physics->staticChanges() : 0;
  if (!kept_ || !physics || changes != keptAt_) {
    Gather(staticBoxes_, onBodies_);
    keptAt_ = changes;
    // Without a physics system there is no count to compare, so the next call gathers again.
    kept_ = physics != nullptr;
  } else if constexpr (kVerifyCaches) {
    std::vector<FloorBox> statics;
    std::vector<std::size_t> onBodies;
    Gather(statics, onBodies);
    VerifyKept("static footprints of a set", staticBoxes_, statics);
    VerifyKept("colliders on bodies of a set", onBodies_, onBodies);
  }
  for (const FloorBox& s : staticBoxes_)
    if (Overlap(s, box)) return true;
  for (const std::size_t i : onBodies_) {
    const Collider* c = colliders_[i].Get();
    // A handle that no longer resolves, or a collider without a footprint, simply does not meet
    // the box.
    const auto footprint = c ? c->footprintBounds() : std::nullopt;
    if (footprint && Overlap(*footprint, box)) return true;
  }
  return false;
}

}  // namespace eng
