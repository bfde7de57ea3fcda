#pragma once
// Makes the hand's stab visible in the bonus game: while the hand's animator
// plays "Stab", the knife lunges forward and sweeps across, then returns.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {
class Animator;
}

class KnifeSwing : public eng::Component {
 public:
  float reach = 0.35f;      // world units forward at the middle of the stab
  float sweepDegrees = 70;  // turn across the stab

  void Start() override;
  void LateUpdate() override;

 private:
  eng::Animator* anim = nullptr;
  eng::Vec3 rest_;
};
