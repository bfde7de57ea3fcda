#pragma once
// The shop and the weapon upgrade screen, built into a level's user
// interface: their templates (the tab, the card grid, the item card, the
// weapon card), the two screens with the impostor framed in a clear window
// above their panels, and the start screen's SHOP button opening the shop.
#include "Scenes/ScreenBuilder.h"

namespace game {
void BuildShopScreens(eng::World& world, eng::Transform& canvas, GamePlayUIControl& switcher);
}
