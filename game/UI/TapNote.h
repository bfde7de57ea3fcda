#pragma once
// A short answer to a tap that cannot do what it asks ("Not enough coins",
// "Opens at level 10"): the note's text shows for a moment over the screen,
// and the control that was tapped gives a small shake sideways. It tells;
// it never takes a press.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class TapNote : public eng::Component {
 public:
  static constexpr float kShownSeconds = 1.4f;
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakePixels = 9;

  eng::Ref<eng::GameObject> box;  // shown while the note speaks; under this object
  eng::Ref<eng::Text> text;       // the words, in the box

  // Shows `message` and shakes `tapped` (may be null).
  void Say(const std::string& message, eng::RectTransform* tapped);

  void Start() override;
  void Update() override;

  bool speaking() const { return shownLeft_ > 0; }

 private:
  void StopShake();

  float shownLeft_ = 0;
  float shakeLeft_ = 0;
  eng::Ref<eng::RectTransform> shaken_;
  eng::Vec2 shakenFrom_{};
};
