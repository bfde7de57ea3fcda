#pragma once
// Helpers for the item art: more signed-distance shapes on top of the icon
// painter's, in the same unit square (0..1, y up, negative inside).
#include <algorithm>
#include <cmath>

#include "Art/IconPainter.h"

namespace game::art {

using eng::Color;
using eng::Vec2;
using icons::Box;
using icons::Circle;
using icons::Ellipse;
using icons::Layer;
using icons::RoundBox;
using icons::Segment;

inline constexpr float kPi = 3.14159265f;

// `p` seen from a frame turned by `degrees` (counter-clockwise) about `c`.
inline Vec2 Turn(Vec2 p, Vec2 c, float degrees) {
  const float a = -degrees * kPi / 180.0f;
  const float s = std::sin(a), k = std::cos(a);
  const Vec2 d = p - c;
  return {c.x + d.x * k - d.y * s, c.y + d.x * s + d.y * k};
}

inline float Ring(Vec2 p, Vec2 c, float r, float halfWidth) { return std::fabs(Circle(p, c, r)) - halfWidth; }
inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }

// A star of `points` points between radius `inner` and `outer`.
inline float Star(Vec2 p, Vec2 c, float outer, float inner, int points = 5, float turnDegrees = 0) {
  const Vec2 d = Turn(p, c, -turnDegrees) - c;
  const float sector = 2.0f * kPi / static_cast<float>(points);
  const float a = std::atan2(d.x, d.y);
  const float t = std::fabs(std::fmod(a + 10 * sector, sector) - sector / 2) / (sector / 2);
  return d.Length() - (inner + (outer - inner) * t * t);
}

// A heart standing upright, about `size` across.
inline float Heart(Vec2 p, Vec2 c, float size) {
  const float r = size * 0.3f;
  const float lobes =
      Union(Circle(p, {c.x - r * 0.75f, c.y + r * 0.4f}, r), Circle(p, {c.x + r * 0.75f, c.y + r * 0.4f}, r));
  const Vec2 q = Turn(p, {c.x, c.y - r * 0.2f}, 45);
  return Union(lobes, Box(q, {c.x, c.y - r * 0.2f}, {r * 0.95f, r * 0.95f}));
}

inline Color Shade(Color c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

}  // namespace game::art
