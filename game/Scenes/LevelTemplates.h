#pragma once
// The templates a level clones at run time: the action button and progress
// bar over characters, the key pickup, the coin of the win effect and the pets.
namespace eng {
class World;
}

namespace game {
// Physics layers of the level.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerRadar = 9;
inline constexpr int kLayerCrewmate = 10;
inline constexpr int kLayerImpostor = 11;
inline constexpr int kLayerImpostorHidden = 13;

void RegisterLevelTemplates(eng::World& world);
}  // namespace game
