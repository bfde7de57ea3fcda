#pragma once
// The browser build runs its window's frames from the browser's own loop,
// one call per display refresh: a loop that blocks would freeze the page.
// Elsewhere the window's loop stays a plain loop and this is never called.
#include <functional>
#include <string>

namespace eng {

// Calls `frame` once per browser frame until it returns false, then stops
// the game's page. Never returns.
[[noreturn]] void RunBrowserFrames(std::function<bool()> frame);

// How the running game answers the page's questions between frames (the
// page's stowaway_command(line), used by the browser test to read the state
// of a game played by touch). Set before the frames run.
void SetBrowserCommands(std::function<std::string(const std::string& line)> answer);

}  // namespace eng
