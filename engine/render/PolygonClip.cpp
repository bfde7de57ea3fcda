/*
 * Cuts convex polygons by half-planes and measures their width along a horizontal line. The wedge
 * cut splits its sweep into pieces of about a quarter turn at most and passes the polygon through
 * the half-plane cut twice for each, using the two scratch buffers in turn.
 */
#include "engine/render/PolygonClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

// Walks the edges, keeping inside corners and adding a point where an edge crosses the line. `out`
// must not be `in`, since it is cleared first.
void ClipConvex(const std::vector<Vec2>& in, Vec2 n, float offset, std::vector<Vec2>& out) {
  out.clear();
  const std::size_t count = in.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 a = in[i], b = in[(i + 1) % count];
    const float da = Dot2(n, a) - offset, db = Dot2(n, b) - offset;
    if (da <= 0) out.push_back(a);
    // Strict signs keep a corner lying on the line from being added twice. With da = -1 and db = 3
    // the cut falls a quarter of the way from a to b.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
}

void ClipConvexToWedge(const std::vector<Vec2>& polygon, Vec2 c, float start, float sweep, std::vector<Vec2>& points,
                       std::vector<int>& counts, ClipScratch& scratch) {
  if (polygon.size() < 3 || sweep == 0) return;
  const float total = std::min(std::fabs(sweep), 2.0f * kPi);
  const float dir = sweep < 0 ? -1.0f : 1.0f;
  // Quarter-turn pieces: each wedge is convex, an intersection of two half-planes.
  const int parts = std::max(1, static_cast<int>(std::ceil(total / (0.5f * kPi) - 1e-4f)));
  for (int i = 0; i < parts; ++i) {
    float a0 = start + dir * total * static_cast<float>(i) / static_cast<float>(parts);
    float a1 = start + dir * total * static_cast<float>(i + 1) / static_cast<float>(parts);
    if (dir < 0) std::swap(a0, a1);  // a0 to a1 counter-clockwise
    const Vec2 u{std::cos(a0), std::sin(a0)}, v{std::cos(a1), std::sin(a1)};
    // Left of u: cross(u, p - c) >= 0; right of v: cross(v, p - c) <= 0.
    const Vec2 nu{u.y, -u.x}, nv{-v.y, v.x};
    ClipConvex(polygon, nu, Dot2(nu, c), scratch.a);
    ClipConvex(scratch.a, nv, Dot2(nv, c), scratch.b);
    if (scratch.b.size() < 3) continue;
    points.insert(points.end(), scratch.b.begin(), scratch.b.end());
    counts.push_back(static_cast<int>(scratch.b.size()));
  }
}

void ConvexExtentAt(const std::vector<Vec2>& polygon, float y, float& left, float& right) {
  left = 1e30f;
  right = -1e30f;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    if ((y < p.y && y < q.y) || (y > p.y && y > q.y)) continue;
    // A level edge on the line gives both its ends, and would divide by zero below.
    if (p.y == q.y) {
      left = std::min({left, p.x, q.x});
      right = std::max({right, p.x, q.x});
    } else {
      const float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
}

}  // namespace eng
