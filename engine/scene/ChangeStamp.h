#pragma once
// The one way a value worked out from the scene is kept across frames: it
// remembers the change counts of what it was worked out from, and is worked
// out again as soon as one of them moved on.
//  - ChangeCount: a count of one kind of change, kept by a world
//    (World::reportedChanges, World::rectChanges). One number compared tells
//    that none of many kept values can have changed.
//  - TransformChain: the transforms from one up through its parents, with
//    their pose and scale counts (Transform::poseChanges, scaleChanges). While
//    it holds, the same parents stand where they stood, and anything worked
//    out from their poses and scales is as it was.
// What keeps such a value and what invalidates it is listed atop
// engine/physics/internal/PhysicsImpl.h and engine/ui/RectTransform.h; in a
// build with kept values checked (engine/core/Verify.h) each is also worked
// out afresh and compared.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/scene/Transform.h"

namespace eng {

class ChangeCount {
 public:
  // Starts above 0, so that a stamp of 0 never matches.
  std::uint64_t value() const { return value_; }
  void Bump() { ++value_; }

 private:
  std::uint64_t value_ = 1;
};

template <int N>
class TransformChain {
 public:
  // Keeps the chain from `t` up to its root; one deeper than N keeps nothing
  // (Unchanged is then false until a shallower chain is kept).
  void Keep(const Transform& t) {
    int n = 0;
    const Transform* x = &t;
    for (; x && n < N; x = x->parent(), ++n)
      links_[static_cast<std::size_t>(n)] = {x, x->poseChanges(), x->scaleChanges()};
    length_ = x ? -1 : n;
  }
  void Forget() { length_ = -1; }
  bool kept() const { return length_ >= 0; }
  int length() const { return length_; }

  // Whether `t` and its parents are the transforms kept, none moved, turned
  // or scaled since. From `scaleOnlyFrom` up (when it is on the chain) only
  // scales count: a collider on a body is built from its pose in the body's
  // frame, and the body moving is the body's own business.
  bool Unchanged(const Transform& t, const Transform* scaleOnlyFrom = nullptr) const {
    if (length_ < 0) return false;
    bool scaleOnly = false;
    const Transform* x = &t;
    for (int i = 0; i < length_; ++i, x = x->parent()) {
      const Link& l = links_[static_cast<std::size_t>(i)];
      if (x != l.transform || x->scaleChanges() != l.scale) return false;
      if (x == scaleOnlyFrom) scaleOnly = true;
      if (!scaleOnly && x->poseChanges() != l.pose) return false;
    }
    return x == nullptr;
  }

 private:
  struct Link {
    const Transform* transform = nullptr;
    std::uint32_t pose = 0;
    std::uint32_t scale = 0;
  };
  std::array<Link, static_cast<std::size_t>(N)> links_{};
  int length_ = -1;
};

}  // namespace eng
