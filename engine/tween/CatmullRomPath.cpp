/*
 * Turns the given points into a polyline once, in the constructor, then answers every query from
 * two parallel arrays: the samples and the running length up to each. At turns a fraction into a
 * distance and searches the lengths, while FractionAtPoint goes from a point's index to its sample
 * and reads the length there.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace eng {

// At t = 0 this gives p1, and at t = 1 the terms cancel to p2; p0 and p3 shape only the bend
// between them.
Vec3 CatmullRomPath::Segment(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

CatmullRomPath::CatmullRomPath(std::span<const Vec3> points, int subdivisions)
    : subdivisions_(std::max(1, subdivisions)) {
  // With no points, n - 1 below would wrap around; both arrays stay empty and length() is 0.
  if (points.empty()) return;
  const std::size_t n = points.size();
  samples_.reserve((n - 1) * static_cast<std::size_t>(subdivisions_) + 1);
  samples_.push_back(points[0]);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // Mirrored neighbours at the ends keep the curve's end tangents pointing
    // along the first and last segments.
    const Vec3 p1 = points[i];
    const Vec3 p2 = points[i + 1];
    const Vec3 p0 = i > 0 ? points[i - 1] : p1 * 2.0f - p2;
    const Vec3 p3 = i + 2 < n ? points[i + 2] : p2 * 2.0f - p1;
    // Starts at k = 1 because the segment's first point is already stored, as the previous
    // segment's end.
    for (int k = 1; k < subdivisions_; ++k)
      samples_.push_back(Segment(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(subdivisions_)));
    samples_.push_back(p2);  // exact, not the spline's rounding of it
  }
  cumulative_.reserve(samples_.size());
  float total = 0;
  cumulative_.push_back(0);
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    total += Distance(samples_[i - 1], samples_[i]);
    cumulative_.push_back(total);
  }
}

Vec3 CatmullRomPath::At(float fraction) const {
  if (samples_.empty()) return {};
  const float total = length();
  // Written as !(fraction > 0) so that NaN also gives the start.
  if (total <= 0 || !(fraction > 0)) return samples_.front();
  if (fraction >= 1) return samples_.back();
  const float d = fraction * total;
  // First sample at or beyond d; the piece before it holds d.
  const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), d);
  // At least 1, so i - 1 is a valid index.
  const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - cumulative_.begin()));
  const float a = cumulative_[i - 1];
  const float piece = cumulative_[i] - a;
  const float t = piece > 0 ? (d - a) / piece : 0;
  return Lerp(samples_[i - 1], samples_[i], t);
}

float CatmullRomPath::FractionAtPoint(int index) const {
  const float total = length();
  if (samples_.empty() || total <= 0 || index <= 0) return 0;
  // With 3 points and 10 subdivisions there are 21 samples: point 1 is sample 10, and index 5 is
  // clamped to sample 20.
  const std::size_t i =
      std::min(samples_.size() - 1, static_cast<std::size_t>(index) * static_cast<std::size_t>(subdivisions_));
  return cumulative_[i] / total;
}

}  // namespace eng
