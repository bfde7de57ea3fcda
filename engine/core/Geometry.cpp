/*
 * Cuts a polygon into triangles by repeatedly removing a convex corner whose triangle holds no
 * other corner. EarClip works on a ring of indices that it first puts in counter-clockwise order,
 * so the sign of Cross tells convex corners from reflex ones. Each pass shortens the ring by one
 * or gives up. A unit square yields one ear and then the last three corners: two triangles.
 */
#include "engine/core/Geometry.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kEpsilon = 1e-6f;

// Twice the signed area of a, b, c: positive when they turn counter-clockwise, near zero when they
// lie on a line.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on its edges count as inside so that
  // an ear never swallows a touching vertex.
  return Cross(a, b, p) >= -kEpsilon && Cross(b, c, p) >= -kEpsilon && Cross(c, a, p) >= -kEpsilon;
}

}  // namespace

bool EarClip(std::span<const Vec2> poly, std::vector<int>& tris, std::vector<int>* unclipped) {
  const int n = static_cast<int>(poly.size());
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 p = poly[static_cast<std::size_t>(i)];
    const Vec2 q = poly[static_cast<std::size_t>((i + 1) % n)];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  // The ring of corners still to clip, counter-clockwise.
  std::vector<int> ring(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = area > 0 ? i : n - 1 - i;
  // Reports the ring as it stands, so it must be filled before the first use. Triangles emitted
  // earlier stay in tris.
  auto fail = [&] {
    if (unclipped) *unclipped = ring;
    return false;
  };
  if (n < 3 || std::abs(area) < 1e-6) return fail();
  auto at = [&](int k) { return poly[static_cast<std::size_t>(ring[static_cast<std::size_t>(k)])]; };
  auto emit = [&](int a, int b, int c) {
    tris.push_back(ring[static_cast<std::size_t>(a)]);
    tris.push_back(ring[static_cast<std::size_t>(b)]);
    tris.push_back(ring[static_cast<std::size_t>(c)]);
  };
  while (ring.size() > 3) {
    const int m = static_cast<int>(ring.size());
    int ear = -1, flat = -1;
    for (int i = 0; i < m && ear < 0; ++i) {
      const int ia = (i + m - 1) % m, ic = (i + 1) % m;
      const Vec2 a = at(ia), b = at(i), c = at(ic);
      const float turn = Cross(a, b, c);
      if (std::abs(turn) <= kEpsilon) {
        // Only remembered for now: a flat corner is dropped when the whole pass finds no ear.
        if (flat < 0) flat = i;
        continue;
      }
      if (turn < 0) continue;  // a reflex corner
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        if (j == ia || j == i || j == ic) continue;
        const Vec2 p = at(j);
        // A repeated point lies on the triangle's corner, which the inclusive test would count as
        // inside, blocking the ear.
        if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y)) continue;
        empty = !InsideTriangle(p, a, b, c);
      }
      if (empty) ear = i;
    }
    if (ear >= 0) {
      emit((ear + m - 1) % m, ear, (ear + 1) % m);
      ring.erase(ring.begin() + ear);
    } else if (flat >= 0) {
      ring.erase(ring.begin() + flat);  // a point on a straight edge adds no area
    } else {
      return fail();
    }
  }
  // The last three corners can be collinear too, and then add no triangle.
  if (std::abs(Cross(at(0), at(1), at(2))) > kEpsilon) emit(0, 1, 2);
  return true;
}

}  // namespace eng
