#pragma once
// The templates a level clones at run time: the action button and progress
// bar over characters, the key pickup, the coin of the win effect and the pets.
namespace eng {
class World;
}

namespace game {
void RegisterLevelTemplates(eng::World& world);
}  // namespace game
