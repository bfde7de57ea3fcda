#include "UI/WinScreens.h"

namespace game {
// Filled in as the screens are built; a level without them keeps its current screen.
void BuildWinScreens(eng::World&, eng::Transform&, GamePlayUIControl&) {}
}  // namespace game
