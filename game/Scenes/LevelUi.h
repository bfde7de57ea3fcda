#pragma once
// The user interface of a level scene: the start screen, the in-game display,
// the player canvas for action buttons and the joystick. Screens that are not
// built stay absent and the switcher skips them.
namespace eng {
class Joystick;
class World;
}  // namespace eng
class GamePlayUIControl;
class UiManager;

namespace game {
struct LevelUi {
  eng::Joystick* joystick = nullptr;
};
LevelUi BuildLevelUi(eng::World& world, GamePlayUIControl& switcher, UiManager& uiManager);
}  // namespace game
