#pragma once
// Moves a door's panel with its animation: shut at 0, slid fully aside into
// the wall at 1. The panel carries the blocking collider, so the door stops
// the impostor exactly as far as it is drawn closed.
#include <cstdint>
#include <string>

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
  enum class Motion { Shut, Opening, Opened, Closing };
  static Motion MotionOf(const std::string& state);

  float openness_ = 0;
  // The motion of the animator's state, and which entry into which state of
  // which animator and controller it was read from.
  Motion motion_ = Motion::Shut;
  const void* motionOf_ = nullptr;
  std::uint64_t motionSerial_ = 0;
  const void* motionController_ = nullptr;
  int motionState_ = -1;
};
