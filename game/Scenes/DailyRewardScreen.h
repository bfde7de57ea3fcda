#pragma once
// The daily reward screen of a level's user interface, and the two day-box
// templates it fills its calendar with.
#include "Scenes/ScreenBuilder.h"

namespace game {
void BuildDailyRewardScreen(eng::World& world, eng::Transform& canvas, GamePlayUIControl& switcher);
}
