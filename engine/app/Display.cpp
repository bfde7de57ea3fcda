#include "engine/app/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace eng {

bool DisplayAvailable(std::string* reason) {
  auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
#ifdef __EMSCRIPTEN__
  // In the browser the page's canvas is the display.
  (void)fail;
  return true;
#endif
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen"))
    return fail(std::string("SDL_VIDEODRIVER is ") + driver);
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland)) return fail("no X or Wayland display");
  // Starting video is the dear part (tens of milliseconds on an X server), and
  // the window starts it again: a display that answered stays started, so
  // asking twice, and then opening the window, starts video once.
  static bool kept = false;
  if (kept && SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("video does not start: ") + SDL_GetError());
  const bool any = SDL_GetNumVideoDisplays() > 0;
  if (!any) {
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no video display found");
  }
  kept = true;
  return true;
}

}  // namespace eng
