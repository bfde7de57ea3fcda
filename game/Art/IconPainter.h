#pragma once
// Icons drawn in code: shapes given as signed distances in the unit square
// (0..1, y up, negative inside), painted bottom to top with soft one-pixel
// edges over a dark outline, and registered as sprites under their names.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game::icons {

using Shape = std::function<float(eng::Vec2)>;
struct Layer {
  Shape shape;
  eng::Color color;
};

inline float Circle(eng::Vec2 p, eng::Vec2 c, float r) { return (p - c).Length() - r; }
inline float Ellipse(eng::Vec2 p, eng::Vec2 c, eng::Vec2 r) {
  const eng::Vec2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
  return (q.Length() - 1) * std::min(r.x, r.y);
}
inline float Box(eng::Vec2 p, eng::Vec2 c, eng::Vec2 half) {
  const eng::Vec2 d{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
  const eng::Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return outside.Length() + std::min(std::max(d.x, d.y), 0.0f);
}
inline float RoundBox(eng::Vec2 p, eng::Vec2 c, eng::Vec2 half, float r) {
  return Box(p, c, {half.x - r, half.y - r}) - r;
}
inline float Segment(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float r) {
  const eng::Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return (pa - ba * h).Length() - r;
}

// Registers the icon; its pixels are made the first time it is drawn.
void Paint(const std::string& name, std::vector<Layer> layers, int size = 128, float outline = 0.035f);

}  // namespace game::icons
