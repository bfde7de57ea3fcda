#pragma once
// Sizes an element asks of the layout group that arranges it. A negative
// value leaves that size to the element's other parts (a text's measured
// size, an image's sprite size, a nested group's total) or to 0.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"

namespace eng {

class LayoutElement : public Component, public LayoutSource {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;
  // Wins over the element's other size sources with a lower priority.
  int layoutPriority = 1;

  ~LayoutElement() override;
  void OnEnable() override;
  void OnDisable() override;
  bool LayoutInputsChanged() override;
  Component& layoutComponent() override { return *this; }

 private:
  struct Inputs {
    bool ignoreLayout;
    float minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight;
    int layoutPriority;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  Inputs seen_{};
};

}  // namespace eng
