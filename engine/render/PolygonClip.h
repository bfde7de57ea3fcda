#pragma once
// Cutting convex polygons, for partly filled bars and radial timers.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Keeps the part of a convex polygon where dot(normal, p) <= offset.
void ClipConvex(const std::vector<Vec2>& in, Vec2 normal, float offset, std::vector<Vec2>& out);

// Reusable buffers, so per-frame clipping allocates nothing once warm.
struct ClipScratch {
  std::vector<Vec2> a, b;
};

// The part of a convex polygon inside the wedge at `center` that starts at
// angle `startRadians` and turns by `sweepRadians` (negative: clockwise).
// Appends the pieces (each convex) to `points`, their point counts to `counts`.
void ClipConvexToWedge(const std::vector<Vec2>& polygon, Vec2 center, float startRadians, float sweepRadians,
                       std::vector<Vec2>& points, std::vector<int>& counts, ClipScratch& scratch);

// Where the horizontal line at `y` crosses a convex polygon: its left and
// right ends (left > right when the line misses it).
void ConvexExtentAt(const std::vector<Vec2>& polygon, float y, float& left, float& right);

}  // namespace eng
