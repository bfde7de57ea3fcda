#pragma once
// The weapons at each upgrade level, pointing to the top of the picture.
// Knife: kitchen knife, dagger, cleaver, crystal sword, flame blade. Gun:
// pistol, revolver, blaster, rifle with a scope, laser cannon.
#include <vector>

#include "Art/ArtShapes.h"

namespace game::art {
inline constexpr int kWeaponLevels = 5;
std::vector<Layer> KnifeLayers(int level);
std::vector<Layer> GunLayers(int level);
// The picture of the upgrade screen: the weapon with one pip per level.
std::vector<Layer> UpgradePictureLayers(bool gun, int level);
}  // namespace game::art
