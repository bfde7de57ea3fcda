#pragma once
// The level display's "?" button and the panel it opens: what the impostor
// can do, closed again by its own button. Play goes on behind it.
namespace eng {
class Transform;
class World;
}  // namespace eng
class PlayerPowerCanvas;

namespace game {
// Builds under the in-game screen; the panel starts hidden.
PlayerPowerCanvas& BuildPowersPanel(eng::World& world, eng::Transform& inGameScreen);
}  // namespace game
