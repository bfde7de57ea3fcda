#pragma once
// The browser build runs its window's frames from the browser's own loop,
// one call per display refresh: a loop that blocks would freeze the page.
// Elsewhere the window's loop stays a plain loop and this is never called.
#include <functional>

namespace eng {

// Calls `frame` once per browser frame until it returns false, then stops
// the game's page. Never returns.
[[noreturn]] void RunBrowserFrames(std::function<bool()> frame);

}  // namespace eng
