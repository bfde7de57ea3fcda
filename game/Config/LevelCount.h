#pragma once
// How many levels the game ships: the scenes "Level_1" to "Level_30". After
// the last one the road goes back to the first.
namespace game {
inline constexpr int kLevelCount = 30;
}  // namespace game
