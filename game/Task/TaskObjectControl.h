#pragma once
// Marks a task point and carries how long a crewmate works there.
#include "engine/scene/Component.h"

class TaskObjectControl : public eng::Component {
 public:
  float timeDuration = 0;  // seconds
};
