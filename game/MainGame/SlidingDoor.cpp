#include "MainGame/SlidingDoor.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

float SlidingDoor::Openness() const { return openness_; }

SlidingDoor::Motion SlidingDoor::MotionOf(const std::string& state) {
  if (state == "Opening") return Motion::Opening;
  if (state == "Closing") return Motion::Closing;
  if (state == "Opened") return Motion::Opened;
  return Motion::Shut;
}

void SlidingDoor::LateUpdate() {
  if (const auto* anim = GetComponent<eng::Animator>()) {
    // The state's name is read again only when the animator enters a state
    // or plays another controller.
    if (anim != motionOf_ || anim->stateSerial() != motionSerial_ || anim->controller().get() != motionController_ ||
        anim->currentState() != motionState_) {
      motion_ = MotionOf(anim->currentStateName());
      motionOf_ = anim;
      motionSerial_ = anim->stateSerial();
      motionController_ = anim->controller().get();
      motionState_ = anim->currentState();
    }
    // A door already shut that is told to close again stays shut (and the
    // same for open): it only ever moves toward where it is going.
    switch (motion_) {
      case Motion::Opening: openness_ = std::max(openness_, eng::Clamp01(anim->normalizedTime())); break;
      case Motion::Closing: openness_ = std::min(openness_, 1 - eng::Clamp01(anim->normalizedTime())); break;
      case Motion::Opened: openness_ = 1; break;
      case Motion::Shut: openness_ = 0; break;
    }
  }
  if (panel) panel->SetLocalPosition(slide * openness_);
}
