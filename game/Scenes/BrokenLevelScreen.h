#pragma once
// What a level scene shows when its file cannot be played (missing, empty,
// not JSON, a map that breaks a rule, a floor no route can be built on): a
// screen that names the file and why, and a "Play on" button that moves the
// profile to the next level that loads and starts it. The player is never
// left on an empty scene, and the next launch does not land here again.
#include <string>

namespace eng {
class World;
}

namespace game {

// The first level after `levelNumber` (wrapping past the last) whose file
// loads, or 0 when none does.
int NextPlayableLevel(int levelNumber);

// Builds the screen into the world being loaded and logs the error line.
void BuildBrokenLevelScreen(eng::World& world, int levelNumber, const std::string& why);

}  // namespace game
