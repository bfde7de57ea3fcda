#pragma once
// A small world-space canvas on a crewmate for its alarm: it only keeps
// facing the camera.
#include "engine/scene/Component.h"

class ScareCanvasManager : public eng::Component {
 public:
  void Update() override;
};
