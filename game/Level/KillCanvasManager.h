#pragma once
// A small world-space canvas on a crewmate: it faces the camera, and its
// press starts the impostor's attack on the crewmate that carries it.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class KillCanvasManager : public eng::Component {
 public:
  void Start() override;
  void Update() override;

  // Runs the attack as this canvas's own routine: the canvas stays active
  // until the stroke has started.
  void Attack();

 private:
  eng::Ref<eng::Transform> parent;  // the crewmate
};
