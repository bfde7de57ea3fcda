#pragma once
// The old shop scene's camera: slides along its right axis at `speed` while
// the starry background drifts at one unit a second, and its back button
// returns to the level stored under "CurrentLevel".
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class CamSlider : public eng::Component {
 public:
  static constexpr const char* kBackgroundName = "GalaxyBackground";
  float speed = 0.5f;

  void Start() override;
  void Update() override;
  void tryAgain();

 private:
  eng::Ref<eng::Transform> galaxyBackground;
};
