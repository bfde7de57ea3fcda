#pragma once
// The keyboard's and a game controller's two buttons on every screen: the
// main action (Enter, Space, A) presses the screen's main button — start,
// receive, claim, retry — and the back action (Escape, B) its way back, where
// it has one. With the stick or the arrow keys steering, the whole game plays
// without a pointer.
//
// The screen table (ScreenTable.h) lists the screens topmost first (the ad
// panel over everything, a popup over the screen under it); the first one
// showing takes the action, even when it has no button for it right now (the
// victory screen before its money button shows), so nothing behind it is
// pressed by mistake. Presses go through the player's pointer routing, at the
// button's centre, as a finger would.
//
// Tab, Shift+Tab, the arrow keys and the d-pad walk the buttons of that
// screen with a ring around the one in focus (engine/ui/FocusWalk.h), and the
// main action then presses the focused button instead. In play the arrows
// steer instead, and the back action opens the pause card.
#include <string>

#include "engine/input/InputSystem.h"

namespace eng {
class World;
}

namespace game::ScreenKeys {

// Presses what `action` means on the screen shown; false when nothing was
// pressed.
bool Press(eng::World& world, eng::InputSystem& input, eng::InputSystem::Action action);

// Lets the input system's actions press through Press.
void Install(eng::World& world, eng::InputSystem& input);

// The name of the table row for the screen shown (for tests and logs); empty
// when none shows.
const char* ShownScreen(const eng::World& world);

// The name of the button in focus on the screen shown; empty when none is.
std::string FocusedButton(const eng::World& world);

}  // namespace game::ScreenKeys
