#pragma once
// The lucky spin screen of a level's user interface: the wheel with its eight
// sectors and pointer, the free and video spin buttons and the countdown.
#include "Scenes/ScreenBuilder.h"

namespace game {
void BuildLuckySpinScreen(eng::World& world, eng::Transform& canvas, GamePlayUIControl& switcher);
}
