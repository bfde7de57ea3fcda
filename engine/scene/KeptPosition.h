#pragma once
// A transform's world position, worked out again only when it could have
// changed: when the local pose or scale of the transform or of one of its
// parents was changed, or the chain of parents is another. For a point asked
// for every frame that rarely moves (a task point under its manager), the
// look is a few counts compared instead of a point carried through every
// parent's rotation and scale. The answer is the one Transform::position
// gives, to the bit.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {

class KeptPosition {
 public:
  Vec3 Of(const Transform& t) {
    if (of_.Get() == &t && Unchanged(t)) return value_;
    of_ = Ref<const Transform>(t);
    depth_ = 0;
    for (const Transform* x = &t; x; x = x->parent()) {
      if (depth_ == kDepth) {
        depth_ = -1;  // too deep to keep: worked out every time
        break;
      }
      chain_[static_cast<std::size_t>(depth_)] = {x, x->poseChanges(), x->scaleChanges()};
      ++depth_;
    }
    value_ = t.position();
    return value_;
  }

 private:
  static constexpr int kDepth = 6;
  struct Link {
    const Transform* transform = nullptr;
    std::uint32_t pose = 0;
    std::uint32_t scale = 0;
  };

  bool Unchanged(const Transform& t) const {
    if (depth_ < 0) return false;
    const Transform* x = &t;
    for (int i = 0; i < depth_; ++i, x = x->parent()) {
      const Link& l = chain_[static_cast<std::size_t>(i)];
      if (x != l.transform || x->poseChanges() != l.pose || x->scaleChanges() != l.scale) return false;
    }
    return x == nullptr;
  }

  Ref<const Transform> of_;
  std::array<Link, kDepth> chain_{};
  int depth_ = -1;
  Vec3 value_;
};

}  // namespace eng
