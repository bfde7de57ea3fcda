#pragma once
// The first level teaches itself: until the first kill, "Drag to move" sits
// low in the safe area, and once a kill button first shows a pointer bobs
// beside it. Only on the first level; the hint only shows, it takes no press and
// changes nothing in the level.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class FirstLevelHint : public eng::Component {
 public:
  eng::Ref<eng::GameObject> dragText;
  eng::Ref<eng::Image> pointer;

  void Start() override;
  void LateUpdate() override;

  bool active() const { return active_; }

 private:
  void Hide();
  bool active_ = false;
  int crewAtStart_ = 0;
};
