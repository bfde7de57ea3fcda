#pragma once
// A display character: plays its "Broom" animation and wears the saved
// loadout through the decorator on its own object.
#include "engine/scene/Component.h"

namespace eng {
class Animator;
}

class Player : public eng::Component {
 public:
  void Start() override;

 private:
  eng::Animator* anim = nullptr;
};
