#pragma once
// The bonus game's user interface: the running timer and fruit count, the
// banner and the hint, and the congratulation panel with both rewards.
namespace eng {
class World;
}
class MiniGameUIController;

namespace game {
MiniGameUIController& BuildMiniGameScreen(eng::World& world);
}
