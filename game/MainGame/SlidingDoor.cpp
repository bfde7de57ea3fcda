#include "MainGame/SlidingDoor.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

float SlidingDoor::Openness() const { return openness_; }

void SlidingDoor::LateUpdate() {
  if (const auto* anim = GetComponent<eng::Animator>()) {
    const std::string& state = anim->currentStateName();
    const float t = eng::Clamp01(anim->normalizedTime());
    // A door already shut that is told to close again stays shut (and the
    // same for open): it only ever moves toward where it is going.
    if (state == "Opening")
      openness_ = std::max(openness_, t);
    else if (state == "Closing")
      openness_ = std::min(openness_, 1 - t);
    else if (state == "Opened")
      openness_ = 1;
    else
      openness_ = 0;
  }
  if (panel) panel->SetLocalPosition(slide * openness_);
}
