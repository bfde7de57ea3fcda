#pragma once
// What the start screen says beyond its buttons: the note that answers a tap
// on the locked upgrades, and the "All 30 levels done!" card shown once over
// it after the last level. The card covers the whole screen while open, so
// no press behind it starts play.
namespace eng {
class Transform;
class World;
}  // namespace eng
class StartGameControl;

namespace game {
// The card goes under the UI root, over every screen; it starts hidden.
void BuildStartCards(eng::World& world, eng::Transform& uiRoot, StartGameControl& start);
}  // namespace game
