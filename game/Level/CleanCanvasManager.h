#pragma once
// A small world-space canvas on a crewmate's body: it faces the camera, and
// its press starts the impostor's clean of that body.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class CleanCanvasManager : public eng::Component {
 public:
  void Start() override;
  void Update() override;

  // Nothing while the impostor is already cleaning (or has not moved since
  // its last clean); otherwise runs the clean as this canvas's own routine.
  void Clean();

 private:
  eng::Ref<eng::Transform> parent;  // the crewmate
};
