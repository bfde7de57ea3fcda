#pragma once
// Sizes an element asks of the layout group that arranges it. A negative
// value leaves that size to the element's other parts (a text's measured
// size, an image's sprite size, a nested group's total) or to 0.
#include "engine/scene/Component.h"

namespace eng {

class LayoutElement : public Component {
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
};

}  // namespace eng
