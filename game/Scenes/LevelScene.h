#pragma once
// Builds a level scene from its layout file: the ship (floors, walls, doors,
// vents, task consoles, key spots), the crew, the impostor, the camera, the
// level's managers and its user interface.
namespace eng {
class World;
}

namespace game {
// Builds "Level_{levelNumber}" (1-based) into the world being loaded.
void BuildLevelScene(eng::World& world, int levelNumber);
}  // namespace game
