#pragma once
// A tester the game never places: a slider that follows the pointer. Each
// frame, while the pointer lies inside the element's own rectangle, the
// slider on the same object is set to the pointer's horizontal fraction
// across it. It checks by eye that screen, canvas and element coordinates
// agree on a device.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {
class RectTransform;
}

class TestRectTransform : public eng::Component {
 public:
  // Where `from`'s top-left corner lies in `to`'s rectangle, measured from
  // `to`'s top-left corner with y growing downwards (as a designer reads a
  // screen). Zero when either is missing.
  static eng::Vec2 SwitchToRectTransform(const eng::RectTransform* from, const eng::RectTransform* to);

  void Start() override;
  void Update() override;

  // The element's top-left corner in its canvas, stored before the first frame.
  eng::Vec2 cornerInCanvas() const { return cornerInCanvas_; }

 private:
  eng::Vec2 cornerInCanvas_;
};
