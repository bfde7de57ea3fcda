#pragma once
// The old shop scene "Shop": a display character turning slowly in front of
// a drifting starfield, the coin count, a row of characters to choose from
// and a back button to the stored level.
namespace eng {
class World;
}

namespace game {
void BuildLegacyShopScene(eng::World& world);
}
