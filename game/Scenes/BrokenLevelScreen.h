#pragma once
// What a level scene shows when it cannot be played (its file missing,
// empty, not JSON, a map that breaks a rule, a schedule that does not fit
// it, a floor no route can be built on, or an animator it waits on missing
// or broken): a screen that names the file and why, and a "Play on" button
// that moves the profile to the next level that can be played and starts it.
// The player is never left on an empty scene or in a level that cannot end,
// and the next launch does not land here again.
#include <string>

#include "Scenes/PlayableLevel.h"

namespace eng {
class World;
}

namespace game {

// The first level after `levelNumber` (wrapping past the last) that can be
// played, or 0 when none can.
int NextPlayableLevel(int levelNumber);

// Builds the screen into the world being loaded and logs the error line.
void BuildBrokenLevelScreen(eng::World& world, int levelNumber, const LevelContentProblem& problem);

}  // namespace game
