#pragma once
// A smooth path through given points: a uniform Catmull-Rom spline, sampled
// into a polyline with a fixed number of pieces per segment. The polyline goes
// exactly through every given point; positions along it are read by the
// fraction of its length, so a move along it keeps an even speed.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // Fewer than one subdivision counts as one (straight pieces between points).
  CatmullRomPath(std::span<const Vec3> points, int subdivisions);

  // The point at `fraction` (0..1, clamped) of the path's length.
  Vec3 At(float fraction) const;
  float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  // The sampled polyline, given points included.
  const std::vector<Vec3>& samples() const { return samples_; }
  // Where along the path (fraction of its length) given point `index` lies.
  float FractionAtPoint(int index) const;
  bool empty() const { return samples_.empty(); }

  // The spline segment from p1 to p2 at t in 0..1, with p0 and p3 as neighbours.
  static Vec3 Segment(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

 private:
  std::vector<Vec3> samples_;
  std::vector<float> cumulative_;  // length from the start to each sample
  int subdivisions_ = 1;
};

}  // namespace eng
