#pragma once
// Which of the sixteen drawn arrows points along a screen direction, and a
// cheap way to tell that a direction still lies well inside the one shown:
// the arrows turn slowly, so most frames keep their arrow without the arc
// tangent.
#include "engine/core/Math.h"

namespace game::arrows {

inline constexpr int kDirections = 16;

// The nearest of the sixteen directions, 0 pointing right, counted
// anticlockwise (screen y up).
int Nearest(eng::Vec2 d);

// True only when `d` lies inside direction `k`'s sixteenth of the turn with a
// margin the rounding of Nearest cannot cross: then Nearest(d) == k. False
// near the sixteenths' edges, for a zero or non-finite `d`, and for `k`
// outside 0..15.
bool SurelyIn(eng::Vec2 d, int k);

}  // namespace game::arrows
