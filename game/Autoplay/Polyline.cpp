/*
 * Measures paths on the floor plane: distance is the least over the segments, length their sum, so
 * a path of one corner has length zero.
 */
#include "Autoplay/Polyline.h"

#include <algorithm>
#include <limits>

#include "engine/core/Geometry.h"

namespace game::autoplay {
namespace {

using eng::Flat;
using eng::FlatDistance;
using eng::Vec3;

float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = Flat(b - a), ap = Flat(p - a);
  const float len2 = eng::Dot(ab, ab);
  // Clamping keeps the nearest point between the ends: with a at x = 0, b at 4 and p at 6, t goes
  // from 1.5 to 1, giving 2. A segment shorter than about 0.001 counts as the point a, which
  // avoids dividing by zero.
  const float t = len2 > 1e-6f ? std::clamp(eng::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).Length();
}

}  // namespace

float PolylineDistance(Vec3 p, const std::vector<Vec3>& line) {
  if (line.empty()) return std::numeric_limits<float>::infinity();
  float best = FlatDistance(p, line.front());
  for (std::size_t i = 1; i < line.size(); ++i) best = std::min(best, SegmentDistance(p, line[i - 1], line[i]));
  return best;
}

float PolylineLength(const std::vector<Vec3>& line) {
  float sum = 0;
  for (std::size_t i = 1; i < line.size(); ++i) sum += FlatDistance(line[i - 1], line[i]);
  return sum;
}

}  // namespace game::autoplay
