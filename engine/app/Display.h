#pragma once
// Whether a window can be shown here: there must be an X or Wayland display
// and SDL's video must start on it. A display that answers is kept started,
// so the window that follows does not start video a second time.
#include <string>

namespace eng {

// On false, `reason` (when given) says why, in a few words.
bool DisplayAvailable(std::string* reason = nullptr);

}  // namespace eng
