#include "UI/InGame/ArrowDirection.h"

#include <array>
#include <cmath>

namespace game::arrows {
namespace {

// The edges of each direction's sixteenth: unit vectors at (k - 1/2) / 16 of
// a turn, for k = 0..16 (the last equals the first).
struct Edges {
  std::array<double, kDirections + 1> x{}, y{};
  Edges() {
    for (int k = 0; k <= kDirections; ++k) {
      const double a = (k - 0.5) * 2 * 3.14159265358979323846 / kDirections;
      x[static_cast<std::size_t>(k)] = std::cos(a);
      y[static_cast<std::size_t>(k)] = std::sin(a);
    }
  }
};

const Edges& TheEdges() {
  static const Edges edges;
  return edges;
}

// In radians: far beyond the few ten-millionths the float arc tangent and the
// rounding of Nearest can be off, and narrow enough that nearly every
// direction is inside.
constexpr double kMargin = 1e-4;

}  // namespace

int Nearest(eng::Vec2 d) {
  const float turns = std::atan2(d.y, d.x) / 6.2831853f;
  return (static_cast<int>(std::lround(turns * kDirections)) + kDirections) % kDirections;
}

bool SurelyIn(eng::Vec2 d, int k) {
  if (k < 0 || k >= kDirections) return false;
  const Edges& e = TheEdges();
  const auto lo = static_cast<std::size_t>(k), hi = lo + 1;
  const double x = d.x, y = d.y;
  // |d| at most |x| + |y|: a cross product above the margin times that puts
  // d's angle more than the margin inside the edge.
  const double reach = kMargin * (std::fabs(x) + std::fabs(y));
  const double pastLow = e.x[lo] * y - e.y[lo] * x;     // > 0: anticlockwise of the low edge
  const double beforeHigh = x * e.y[hi] - y * e.x[hi];  // > 0: clockwise of the high edge
  return pastLow > reach && beforeHigh > reach;
}

}  // namespace game::arrows
