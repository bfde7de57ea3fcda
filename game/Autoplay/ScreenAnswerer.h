#pragma once
// Keeps watch over the screens: each tick the topmost screen that shows, in
// any scene and any game state, is answered as a player would (the table in
// ScreenAnswers.h), at the finger's pace and not before the scene has been
// up a moment. It remembers which screen shows and since when, for the lines.
// A screen that still shows after a few presses of its answer (a claim whose
// video was closed early, say) is left the other way, by its back button.
#include <string>

#include "Autoplay/ScreenAnswers.h"

namespace eng {
class World;
}

namespace game::autoplay {

class PacedHands;

class ScreenAnswerer {
 public:
  // Answers the topmost screen that shows; false when none does.
  bool Answer(eng::World& world, PacedHands& fingers, double now, double sceneStart);
  // The screen showing now ("" for none), and since when.
  const std::string& showing() const { return screen_; }
  double shownSince() const { return screenSince_; }

  // A new scene: its screens are looked up again.
  void Reset();

 private:
  ScreenScene screens_;
  std::string screen_;
  double screenSince_ = 0;
  // The screen the last presses went to, and how many; an ad shown over it
  // in between does not count as another screen.
  std::string pressedScreen_;
  int presses_ = 0;
};

}  // namespace game::autoplay
