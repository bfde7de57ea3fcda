#pragma once
// Sizes its own element to its content: the minimum or preferred size that
// its text, image or layout group asks for.
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  ContentSizeFitter() = default;
  ContentSizeFitter(FitMode horizontal, FitMode vertical) : horizontalFit(horizontal), verticalFit(vertical) {}

  void SetLayout(RectTransform& rt, int axis) const;
};

}  // namespace eng
