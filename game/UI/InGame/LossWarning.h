#pragma once
// Warns before a loss, without changing when it comes: the crew's task bar
// pulses once the crew is in the last part of its tasks, and in the three
// seconds between a loss and its scene a banner says why ("REPORTED!" when a
// body was found, "TASKS COMPLETE" when the crew finished), with the alarm
// sound for the finished tasks (a found body already sounds it).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace eng

class LossWarning : public eng::Component {
 public:
  // The task bar pulses from this share of the crew's task time on.
  static constexpr float kPulseFrom = 0.8f;

  eng::Ref<eng::Slider> taskBar;
  eng::Ref<eng::Image> taskFill;
  eng::Ref<eng::GameObject> banner;
  eng::Ref<eng::Text> bannerText;

  void Start() override;
  void Update() override;

  bool pulsing() const { return pulsing_; }

 private:
  void Warn(const char* why, bool sound);
  bool pulsing_ = false;
  bool warned_ = false;
  eng::Color fillColor_{1, 1, 1, 1};
};
