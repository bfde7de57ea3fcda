#pragma once
// Ear clipping for simple polygons (convex or not, either winding).
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Appends three indices per triangle; a degenerate or self-crossing polygon
// gets a fan over whatever could not be clipped, so something is always drawn.
void Triangulate(std::span<const Vec2> polygon, std::vector<int>& indices);

}  // namespace eng
