#pragma once
// Marks the display's bar of the crew's task progress, so the scene can find it.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Slider;
}

class CrewmateProgress : public eng::Component {
 public:
  eng::Ref<eng::Slider> crewmateProgressSlider;
};
