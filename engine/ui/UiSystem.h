#pragma once
// Plugs the UI into the frame: after every late update the canvases are laid
// out and listed, so positions, sizes and pointer hits are current whether or
// not anything is drawn.
#include "engine/scene/World.h"

namespace eng {

class UiSystem : public System {
 public:
  void LateUpdate(World& world) override;
};

}  // namespace eng
