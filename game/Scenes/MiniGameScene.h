#pragma once
// The bonus fruit game's scene, "MiniGame".
namespace eng {
class World;
}

namespace game {
void BuildMiniGameScene(eng::World& world);
}
