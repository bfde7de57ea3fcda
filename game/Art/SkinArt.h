#pragma once
// The suits. A suit is the body colour of "Skins/<name>" together with a
// pattern printed on the body: a police badge and belt, camouflage, hearts,
// tiger stripes, polka dots, a tuxedo front, a doctor's cross, wizard stars,
// diver's bands and a royal sash. The pattern picture covers the body's
// bounding box (its outline ellipse) and stays inside the body.
#include <string>
#include <vector>

#include "Art/ArtShapes.h"

namespace game::art {
inline constexpr int kSkinCount = 10;
// The printed pattern of suit `n` (1..10); none for other numbers.
std::vector<Layer> SkinPatternLayers(int n);
// The sprite path of that pattern.
std::string SkinPatternPath(int n);
// The whole suited impostor seen from above, for the shop's cards.
std::vector<Layer> SuitedBeanLayers(Color body, int pattern);
}  // namespace game::art
