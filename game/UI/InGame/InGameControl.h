#pragma once
// The level's heads-up display: level number, crewmates left, the crew's task
// progress and the reset button.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Animator;
class Button;
class Slider;
class Text;
}  // namespace eng

class InGameControl : public eng::Component {
 public:
  eng::Ref<eng::Button> resetGameButton;
  eng::Ref<eng::Text> levelInfoText;
  eng::Ref<eng::Animator> startAnim;
  eng::Ref<eng::Text> crewmateRemaining;
  eng::Ref<eng::Slider> progressBar;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  // The share of the crew's task time already worked; 0 for a level without
  // task time, so the bar stays empty instead of dividing by zero.
  static float TaskProgress(float worked, float total);

 private:
  void ResetGame();
};
