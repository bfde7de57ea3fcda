#pragma once
// The bot's finger: every press goes through the player's pointer routing
// (Hands), and no faster than a player taps. One pace serves the screens and
// the play alike, so a press in play never follows a screen's at once.
#include "UI/Hands.h"

namespace eng {
class Button;
class InputSystem;
}  // namespace eng

namespace game::autoplay {

class PacedHands {
 public:
  // Between two presses, in seconds.
  static constexpr double kPressPeriod = 0.35;

  explicit PacedHands(eng::InputSystem& input) : hands_(input) {}

  Hands& hands() { return hands_; }
  bool ready(double now) const { return now >= next_; }
  // A press was made at `now`: the next waits `period`.
  void Pressed(double now, double period = kPressPeriod) { next_ = now + period; }
  // Presses `button` when the pace allows; true when it was pressed.
  bool Press(const eng::Button* button, double now, double period = kPressPeriod);

 private:
  Hands hands_;
  double next_ = 0;
};

}  // namespace game::autoplay
