#pragma once
// The daily reward screen of a level's user interface, and the two day-box
// templates it fills its calendar with.
namespace eng {
class Transform;
class World;
}  // namespace eng
class GamePlayUIControl;

namespace game {
void BuildDailyRewardScreen(eng::World& world, eng::Transform& canvas, GamePlayUIControl& switcher);
}
