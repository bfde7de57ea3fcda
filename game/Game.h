#pragma once
// The game's entry points for the app: its title and the scenes and templates
// it registers with a world.
#include "Config/LevelCount.h"

namespace eng {
class World;
}

namespace game {
inline constexpr const char* kTitle = "Stowaway";
// Registers every scene (in build order) and template; returns the first scene.
const char* Register(eng::World& world);
}  // namespace game
