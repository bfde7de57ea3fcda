/*
 * Routes pointer clicks through Press, so both share one check.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::Press() {
  if (!AcceptsPointer()) return;
  onClick.Invoke();
}

}  // namespace eng
