#pragma once
// The "bonus level" banner: hidden until its animator's "start" trigger, then
// it pops in, holds and shrinks away, driven by the animator's state time.
#include "engine/scene/Component.h"

namespace eng {
class Animator;
}

class BonusBanner : public eng::Component {
 public:
  // The controller the banner's animator runs: Idle, then Show on "start".
  static const char* ControllerJson();

  void Start() override;
  void Update() override;

 private:
  eng::Animator* anim = nullptr;
};
