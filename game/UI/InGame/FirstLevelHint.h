#pragma once
// The first level teaches itself: until the first kill, "Drag to move" sits
// low in the safe area, and once a kill button first shows a pointer bobs
// beside it. Only on the first level; the hint only shows, it takes no press and
// changes nothing in the level. While the joystick is held where its ring
// would cover the words, they stand just above the ring.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Image;
class Joystick;
}  // namespace eng

class FirstLevelHint : public eng::Component {
 public:
  eng::Ref<eng::GameObject> dragText;
  eng::Ref<eng::Image> pointer;
  eng::Ref<eng::Joystick> joystick;

  void Start() override;
  void LateUpdate() override;

  bool active() const { return active_; }

 private:
  void Hide();
  void KeepClearOfTheStick();
  eng::Vec2 dragRest_{};  // where the words stand, anchored
  bool active_ = false;
  int crewAtStart_ = 0;
};
