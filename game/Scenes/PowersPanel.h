#pragma once
// The start screen's "?" button and the card it opens: what the impostor can
// do in a level, closed again by the card's own button. The card covers the
// whole screen while open, so no press behind it starts play or anything else.
namespace eng {
class Transform;
class World;
}  // namespace eng
class PlayerPowerCanvas;

namespace game {
// The card goes under the UI root, the button on the start screen; the card
// starts hidden.
PlayerPowerCanvas& BuildPowersPanel(eng::World& world, eng::Transform& uiRoot, eng::Transform& startScreen);
}  // namespace game
