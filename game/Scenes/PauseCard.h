#pragma once
// The pause card of a level: "PAUSED", a RESUME button and the sound switch,
// on a dimmer that swallows every press while it shows. It starts hidden;
// Escape in play opens it (UI/ScreenKeys).
namespace eng {
class Transform;
class World;
}  // namespace eng
class PauseControl;

namespace game {
PauseControl& BuildPauseCard(eng::World& world, eng::Transform& uiRoot);
}  // namespace game
