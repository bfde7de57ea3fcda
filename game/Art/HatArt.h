#pragma once
// The ten hats, drawn as seen from above as they sit on the impostor's head
// (the face toward the top of the picture), in catalog order: a baseball
// cap, a party hat, a chef's hat, a top hat, a cowboy hat, headphones, a
// viking helmet, a crown, a halo and an antenna.
#include <vector>

#include "Art/ArtShapes.h"

namespace game::art {
inline constexpr int kHatCount = 10;
// Hat `n` (1..10); any other number gives no layers.
std::vector<Layer> HatLayers(int n);
}  // namespace game::art
