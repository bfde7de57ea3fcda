#pragma once
// Measures on a path of corners across the ship's floor (heights left out).
#include <vector>

#include "engine/core/Math.h"

namespace game::autoplay {

// From `p` to the nearest point of the path; infinite for an empty path.
float PolylineDistance(eng::Vec3 p, const std::vector<eng::Vec3>& line);
float PolylineLength(const std::vector<eng::Vec3>& line);

}  // namespace game::autoplay
