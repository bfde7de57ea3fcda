#pragma once
// The game's icons are drawn in code at start-up (flat shapes with soft
// edges) and registered under the resource paths the game loads them by.
#include <vector>

#include "Art/IconPainter.h"

namespace game {
void RegisterGeneratedSprites();
// The gun ("UI/Icon/gun"): the weapon button's icon, and the shop's stand-in
// picture of the gun where the content has none.
std::vector<icons::Layer> GunIcon();
// The in-game reset button's round arrow ("UI/Icon/restart").
std::vector<icons::Layer> RestartIcon();
// The mini game's video sign ("UI/MiniGame/video"), registered by its screen.
void RegisterMiniGameVideoIcon();
}  // namespace game
