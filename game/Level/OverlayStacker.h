#pragma once
// Keeps the action buttons over the characters pressable: after every
// button and bar has followed its character for the frame, buttons are held
// inside the screen's safe area (never under the top bar or the banner) and
// stacked so no two overlap, and a progress bar is lifted clear of the
// buttons and drawn over them. On the canvas that holds the overlays.
#include <vector>

#include "engine/scene/Component.h"

namespace eng {
class RectTransform;
}

class OverlayStacker : public eng::Component {
 public:
  static constexpr float kGap = 6;  // pixels between stacked buttons

  void LateUpdate() override;

 private:
  std::vector<eng::RectTransform*> buttons_;
  std::vector<eng::RectTransform*> bars_;
};
