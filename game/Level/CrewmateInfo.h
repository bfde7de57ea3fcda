#pragma once
// Marks the display's count of crewmates left, so the scene can find it.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Text;
}

class CrewmateInfo : public eng::Component {
 public:
  eng::Ref<eng::Text> crewmateNumberText;
};
