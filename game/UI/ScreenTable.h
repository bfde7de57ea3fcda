#pragma once
// Every screen a player can meet, in every scene, topmost first (the ad panel
// over everything, a popup over the screen under it), with the buttons its
// main action (start, receive, claim, retry) and its way back press, in order
// of preference. The keyboard's screen keys press from it, and the autoplay
// bot answers from it; a new screen is one row here, one way to tell it shows
// for the bot, and both know its buttons.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ScreenEntry {
  const char* name;
  const char* scene;  // only in this scene; nullptr in any
  const char* path;   // the screen's object, by path
  std::vector<std::string> main;
  std::vector<std::string> back;
};

// A press where the screen itself is the button: the start screen, and the
// unlock popups, close on a touch anywhere but their own buttons.
inline constexpr std::string_view kTapScreen = "<screen>";
bool IsTapScreen(const std::vector<std::string>& buttons);

const std::vector<ScreenEntry>& ScreenTable();

// The row of the screen named `name`; a row with no buttons (and a log line)
// for a name the table does not have.
const ScreenEntry& ScreenNamed(std::string_view name);

}  // namespace game
