#pragma once
// Drives every enabled Animator once per frame, in the systems' update of the
// frame (after Update, delayed calls and routines; see World.h). Animators
// join when they are enabled and leave when they are disabled; an animator
// enabled while no AnimatorSystem is in its world stays still.
#include <vector>

#include "engine/scene/World.h"

namespace eng {

class Animator;

class AnimatorSystem : public System {
 public:
  AnimatorSystem() = default;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  void Update(World& world) override;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t count() const;

 private:
  std::vector<Animator*> animators_;  // null slots are removed after the walk
  bool walking_ = false;
};

}  // namespace eng
