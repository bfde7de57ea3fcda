#pragma once
// What a builder of a level's screens is given: the world, the canvas it
// builds its screens under, and the screen switcher it wires them to. Each
// builder is one function of this shape, `void Build...(world, canvas,
// switcher)`, called by the level's user interface in turn.
namespace eng {
class Transform;
class World;
}  // namespace eng
class GamePlayUIControl;
