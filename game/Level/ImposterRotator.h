#pragma once
// Turns a display model steadily about its own axes (degrees per second).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class ImposterRotator : public eng::Component {
 public:
  eng::Vec3 rotationAxes{0, 30, 0};

  void Update() override;
};
