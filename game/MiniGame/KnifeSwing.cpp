/*
 * Offsets the knife from the rest position saved in Start while "Stab" plays, and puts it back
 * otherwise.
 */
#include "MiniGame/KnifeSwing.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

void KnifeSwing::Start() {
  anim = GetComponent<eng::Animator>();
  rest_ = transform().localPosition();
}

void KnifeSwing::LateUpdate() {
  float lunge = 0, turn = 0;
  if (anim && anim->IsInState("Stab")) {
    const float t = anim->normalizedTime();
    lunge = std::sin(t * eng::kPi);
    // The default sweep turns from +35 degrees at t = 0 to -35 at t = 1.
    turn = (0.5f - t) * sweepDegrees;
  }
  transform().SetLocalPosition(rest_ + eng::Vec3{-0.15f * lunge, 0, reach * lunge});
  transform().SetLocalEulerAngles({0, turn, 0});
}
