#pragma once
// The pause card over a level in play (Escape or a controller's B opens it):
// while it shows, the level's time stands still as it does while the window
// is away: the crew, the impostor, the timers, the camera and the tweens of
// game time all wait, and the card's own buttons still answer. Resume closes
// it and time goes on where it stopped; the sound button beside it switches
// the sound as the start screen's does.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class Button;
}

class PauseControl : public eng::Component {
 public:
  eng::Ref<eng::Button> resumeButton;

  void Open();
  void Resume();
  bool isOpen() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The time scale the card found, given back when it closes.
  float _keptTimeScale = 1;
  bool _stopped = false;
};
