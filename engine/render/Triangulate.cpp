/*
 * Cuts a polygon into triangles by repeatedly removing a corner whose triangle holds no other
 * corner. The triangles index the caller's points and keep the polygon's winding.
 */
#include "engine/render/Triangulate.h"

namespace eng {

namespace {

// Twice the signed area of o, a, b: (0,0), (1,0), (0,1) gives 1, and the reverse order gives -1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Points on an edge count as inside, in either winding.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

}  // namespace

void Triangulate(std::span<const Vec2> poly, std::vector<int>& indices) {
  const int n = static_cast<int>(poly.size());
  if (n < 3) return;
  float area = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2 a = poly[static_cast<std::size_t>(i)], b = poly[static_cast<std::size_t>((i + 1) % n)];
    area += a.x * b.y - b.x * a.y;
  }
  // Multiplying by the sign of the area makes convex corners positive whichever way the outline
  // runs.
  const float sign = area >= 0 ? 1.0f : -1.0f;
  std::vector<int> ring(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = i;
  auto P = [&](int idx) { return poly[static_cast<std::size_t>(idx)]; };

  int guard = 0;
  // Each pass clips one corner or ends the loop.
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    const int m = static_cast<int>(ring.size());
    for (int i = 0; i < m; ++i) {
      const int ia = ring[static_cast<std::size_t>((i + m - 1) % m)];
      const int ib = ring[static_cast<std::size_t>(i)];
      const int ic = ring[static_cast<std::size_t>((i + 1) % m)];
      if (Cross(P(ia), P(ib), P(ic)) * sign <= 1e-9f) continue;  // reflex or flat
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        const int k = ring[static_cast<std::size_t>(j)];
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(P(k), P(ia), P(ib), P(ic))) empty = false;
      }
      if (!empty) continue;
      indices.insert(indices.end(), {ia, ib, ic});
      ring.erase(ring.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;
  }
  // Three corners left over make the last triangle: a square clips one ear, then gets its second
  // here.
  for (std::size_t i = 1; i + 1 < ring.size(); ++i) indices.insert(indices.end(), {ring[0], ring[i], ring[i + 1]});
}

}  // namespace eng
