#pragma once
// The browser build runs its window's frames from the browser's own loop,
// one call per display refresh: a loop that blocks would freeze the page.
// Elsewhere the window's loop stays a plain loop and this is never called.
#include <functional>
#include <string>

namespace eng {

// Calls `frame` once per browser frame until it returns false, then stops
// the game's page. Never returns. The page hears of the first frame drawn
// (Module.onFirstFrame), which its test times.
[[noreturn]] void RunBrowserFrames(std::function<bool()> frame);

// How the running game answers the page's questions between frames (the
// page's stowaway_command(line), used by the browser test to read the state
// of a game played by touch). Set before the frames run.
void SetBrowserCommands(std::function<std::string(const std::string& line)> answer);

// What the game does when the page holds it (true: a phone turned to
// landscape, where the page shows a card asking to turn it back) and lets it
// go again (false): the page's stowaway_hold(on).
void SetBrowserHold(std::function<void(bool held)> hold);

}  // namespace eng
