#pragma once
// Holds the one action button shown over its owner (kill, clean, scare, door
// or vent) and keeps it over the owner on screen.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
}

class PlayerButtonController : public eng::Component {
 public:
  eng::Ref<eng::Button> button;  // reads absent once the button is destroyed

  void Update() override;
  void DestroyButton();
};
