#pragma once
// Sizes its own element to its content: the minimum or preferred size that
// its text, image or layout group asks for.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"

namespace eng {

class RectTransform;

class ContentSizeFitter : public Component, public LayoutSource {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  ContentSizeFitter() = default;
  ContentSizeFitter(FitMode horizontal, FitMode vertical) : horizontalFit(horizontal), verticalFit(vertical) {}
  ~ContentSizeFitter() override;

  void SetLayout(RectTransform& rt, int axis) const;

  void OnEnable() override;
  void OnDisable() override;
  bool LayoutInputsChanged() override;
  Component& layoutComponent() override { return *this; }

 private:
  FitMode seenHorizontal_ = FitMode::Unconstrained;
  FitMode seenVertical_ = FitMode::Unconstrained;
};

}  // namespace eng
