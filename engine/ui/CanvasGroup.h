#pragma once
// Fades and locks a whole subtree of UI: its alpha multiplies every graphic
// below, `interactable` false makes the buttons below refuse pointers, and
// `blocksRaycasts` false makes the graphics below invisible to pointers.
#include "engine/scene/Component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace eng
