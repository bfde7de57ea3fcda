#pragma once
// The body colour a suit's material names: the content's "Skins/Skin<n>",
// its "color" as red, green and blue of 0..255. Each picture that shows a
// suit keeps its own stand-in for a material without one.
#include <optional>

#include "engine/core/Math.h"

namespace game::art {

std::optional<eng::Color> SuitMaterialColor(int n);

}  // namespace game::art
