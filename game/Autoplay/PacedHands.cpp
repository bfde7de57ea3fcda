/*
 * Ties a button press to the pace: a refused press costs no wait.
 */
#include "Autoplay/PacedHands.h"

namespace game::autoplay {

bool PacedHands::Press(const eng::Button* button, double now, double period) {
  if (!ready(now) || !hands_.Press(button)) return false;
  Pressed(now, period);
  return true;
}

}  // namespace game::autoplay
