#pragma once
// The screens that follow a win, built into a level's user interface: the
// victory, gift and chest screens, the unlock popups and the rate-us popup.
#include "Scenes/ScreenBuilder.h"

namespace game {
void BuildWinScreens(eng::World& world, eng::Transform& canvas, GamePlayUIControl& switcher);
}
