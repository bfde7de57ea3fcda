#pragma once
// Geometry of the floor plane, shared by the modules and the game: the
// distance seen from above, and ear clipping of simple polygons.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// The vector's part in the floor plane: its height (y) dropped.
constexpr Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
// The distance between two points seen from above, heights ignored.
inline float FlatDistance(Vec3 a, Vec3 b) { return Flat(a - b).Length(); }

// Ear clipping of a simple polygon, convex or not, of either winding.
// Appends three indices into `polygon` per triangle, each counter-clockwise
// (x right, y up), none of them flat: a point on a straight edge is dropped
// when no ear is left, and a point repeated on the outline is not in the way
// of an ear. Returns false when the outline is not a simple polygon with an
// area; the indices of what was left unclipped then go to `unclipped` when
// given (all of them when nothing could be clipped), counter-clockwise.
bool EarClip(std::span<const Vec2> polygon, std::vector<int>& triangles, std::vector<int>* unclipped = nullptr);

}  // namespace eng
