#pragma once
// Moves a door's panel with its animation: shut at 0, slid fully aside into
// the wall at 1. The panel carries the blocking collider, so the door stops
// the impostor exactly as far as it is drawn closed.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

class SlidingDoor : public eng::Component {
 public:
  eng::Ref<eng::Transform> panel;
  eng::Vec3 slide{1, 0, 0};  // local offset of the fully open panel

  void LateUpdate() override;
  // 0 shut, 1 open, from the animator's state and progress.
  float Openness() const;

 private:
  float openness_ = 0;
};
