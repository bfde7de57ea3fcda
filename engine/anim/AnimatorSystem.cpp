/*
 * Advances the registered animators by the world's frame time, holding them as plain pointers it
 * does not own. A removal during the walk only blanks its slot, so the indices stay put until the
 * walk is over.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace eng {

void AnimatorSystem::Update(World& world) {
  const float dt = world.time().deltaTime;
  walking_ = true;
  // Animators enabled by an event during the walk start with the next frame.
  for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
    // Fetched by index each time, since an Add from inside Advance may reallocate the vector.
    Animator* a = animators_[i];
    if (a && a->isActiveAndEnabled()) a->Advance(dt);
  }
  walking_ = false;
  std::erase(animators_, nullptr);
}

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it == animators_.end()) return;
  if (walking_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

std::size_t AnimatorSystem::count() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

}  // namespace eng
