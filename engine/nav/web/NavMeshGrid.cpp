// The browser build's navigation mesh. Recast and Detour are not built for
// the browser here, so the walkable floor is kept as a grid of cells instead
// of polygons: a cell is walkable when its centre lies on some floor outline,
// outside every obstacle's footprint and at least the agent radius away from
// anything that is not walkable. Paths are an 8-way A* over the cells, pulled
// straight wherever the cells between two corners are all walkable. Same
// interface and the same answers to the questions the game asks (nearest
// point, path corners, partial paths). The routes are not Detour's: its
// corridor over large polygons and this cell search can pick different ways
// round a wall, so between two task points the two routes can lie metres apart.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace eng {

namespace {
constexpr int kLargestSide = 2048;  // cells; a map larger than this is refused, like the native one-tile limit
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Inside(const NavPolygon& poly, float x, float z) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec3 a = poly[i], b = poly[j];
    if ((a.z > z) != (b.z > z) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x) in = !in;
  }
  return in;
}

float Area(const NavPolygon& poly) {
  float a = 0;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    a += poly[j].x * poly[i].z - poly[i].x * poly[j].z;
  return std::fabs(a) / 2;
}
}  // namespace

struct NavMesh::Impl {
  NavBuildSettings settings;
  NavBuildStats stats;
  bool valid = false;
  float minX = 0, minZ = 0, cs = 0.25f;
  int w = 0, h = 0;
  std::vector<std::uint8_t> walk;
  std::vector<float> height;

  bool In(int cx, int cz) const { return cx >= 0 && cz >= 0 && cx < w && cz < h; }
  bool Walkable(int cx, int cz) const { return In(cx, cz) && walk[static_cast<std::size_t>(cz * w + cx)] != 0; }
  int CellX(float x) const { return static_cast<int>(std::floor((x - minX) / cs)); }
  int CellZ(float z) const { return static_cast<int>(std::floor((z - minZ) / cs)); }
  float Height(int cx, int cz) const { return height[static_cast<std::size_t>(cz * w + cx)]; }
  bool WalkableAt(float x, float z) const { return Walkable(CellX(x), CellZ(z)); }

  // The nearest walkable point within `reach` horizontally; the point itself when on the mesh.
  bool Nearest(Vec3 p, float reach, Vec3& out) const {
    const int px = CellX(p.x), pz = CellZ(p.z);
    if (Walkable(px, pz)) {
      out = {p.x, Height(px, pz), p.z};
      return true;
    }
    const int r = static_cast<int>(std::ceil(reach / cs)) + 1;
    float best = std::numeric_limits<float>::infinity();
    for (int cz = std::max(0, pz - r); cz <= std::min(h - 1, pz + r); ++cz)
      for (int cx = std::max(0, px - r); cx <= std::min(w - 1, px + r); ++cx) {
        if (!Walkable(cx, cz)) continue;
        // The cell's closest point to p, kept a hair inside the cell.
        const float x0 = minX + cx * cs, z0 = minZ + cz * cs;
        const float x = std::clamp(p.x, x0 + cs * 0.01f, x0 + cs * 0.99f);
        const float z = std::clamp(p.z, z0 + cs * 0.01f, z0 + cs * 0.99f);
        const float d = (x - p.x) * (x - p.x) + (z - p.z) * (z - p.z);
        if (d < best) {
          best = d;
          out = {x, Height(cx, cz), z};
        }
      }
    return best <= reach * reach + 1e-6f;
  }

  bool Visible(Vec3 a, Vec3 b) const {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    const int steps = std::max(1, static_cast<int>(std::ceil(len / (cs * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      if (!WalkableAt(a.x + dx * t, a.z + dz * t)) return false;
    }
    return true;
  }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
  const NavBuildSettings s = impl_->settings;
  impl_ = std::make_unique<Impl>();
  impl_->settings = s;
}

bool NavMesh::valid() const { return impl_->valid; }
const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }
const NavBuildStats& NavMesh::stats() const { return impl_->stats; }
dtNavMesh* NavMesh::detourMesh() const { return nullptr; }
dtNavMeshQuery* NavMesh::query() const { return nullptr; }

bool NavMesh::Build(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                    const NavBuildSettings& settings) {
  Clear();
  Impl& m = *impl_;
  const NavBuildSettings s = settings.Sanitized();
  m.settings = s;
  m.cs = s.cellSize;
  std::vector<const NavPolygon*> good;
  float minX = std::numeric_limits<float>::infinity(), minZ = minX, maxX = -minX, maxZ = -minX;
  for (std::size_t f = 0; f < floors.size(); ++f) {
    const NavPolygon& poly = floors[f];
    if (!std::all_of(poly.begin(), poly.end(), Finite)) {
      Log::Error("Navigation floor " + std::to_string(f) + " has points that are not numbers; skipped");
      continue;
    }
    if (poly.size() < 3 || Area(poly) < 1e-4f) {
      Log::Error("Navigation floor " + std::to_string(f) + " is not a simple polygon with an area; skipped");
      continue;
    }
    good.push_back(&poly);
    for (Vec3 p : poly) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
  }
  if (good.empty()) {
    Log::Error("Navigation mesh not built: no walkable floor");
    return false;
  }
  // One empty cell all round, so the floor's edges count as walls.
  m.minX = minX - m.cs, m.minZ = minZ - m.cs;
  m.w = static_cast<int>(std::ceil((maxX - minX) / m.cs)) + 2;
  m.h = static_cast<int>(std::ceil((maxZ - minZ) / m.cs)) + 2;
  if (m.w > kLargestSide || m.h > kLargestSide) {
    Log::Error("Navigation mesh not built: the map is too large for one tile (" + std::to_string(m.w) + " x " +
               std::to_string(m.h) + " cells)");
    m.w = m.h = 0;
    return false;
  }
  const auto cells = static_cast<std::size_t>(m.w * m.h);
  std::vector<std::uint8_t> open(cells, 0);
  m.height.assign(cells, 0);
  for (int cz = 0; cz < m.h; ++cz)
    for (int cx = 0; cx < m.w; ++cx) {
      const float x = m.minX + (static_cast<float>(cx) + 0.5f) * m.cs,
                  z = m.minZ + (static_cast<float>(cz) + 0.5f) * m.cs;
      for (const NavPolygon* poly : good)
        if (Inside(*poly, x, z)) {
          float y = 0;
          for (Vec3 p : *poly) y += p.y;
          open[static_cast<std::size_t>(cz * m.w + cx)] = 1;
          m.height[static_cast<std::size_t>(cz * m.w + cx)] = y / static_cast<float>(poly->size());
          break;
        }
    }
  for (std::size_t i = 0; i < obstacles.size(); ++i) {
    const NavObstacle& o = obstacles[i];
    if (!Finite(o.center) || !Finite(o.size) || !std::isfinite(o.yawDegrees)) {
      Log::Error("Navigation obstacle " + std::to_string(i) + " has values that are not numbers; skipped");
      continue;
    }
    const float a = o.yawDegrees * kDeg2Rad, c = std::cos(a), sn = std::sin(a);
    const float hx = std::fabs(o.size.x) / 2, hz = std::fabs(o.size.z) / 2, r = std::sqrt(hx * hx + hz * hz);
    for (int cz = std::max(0, m.CellZ(o.center.z - r)); cz <= std::min(m.h - 1, m.CellZ(o.center.z + r)); ++cz)
      for (int cx = std::max(0, m.CellX(o.center.x - r)); cx <= std::min(m.w - 1, m.CellX(o.center.x + r)); ++cx) {
        const float dx = m.minX + (static_cast<float>(cx) + 0.5f) * m.cs - o.center.x;
        const float dz = m.minZ + (static_cast<float>(cz) + 0.5f) * m.cs - o.center.z;
        // Into the box's own frame (yaw turns +z toward +x).
        const float lx = c * dx - sn * dz, lz = sn * dx + c * dz;
        if (std::fabs(lx) <= hx && std::fabs(lz) <= hz) open[static_cast<std::size_t>(cz * m.w + cx)] = 0;
      }
  }
  // Distance of each open cell to the nearest closed one (two chamfer passes), then the radius taken off.
  std::vector<float> dist(cells);
  for (std::size_t i = 0; i < cells; ++i) dist[i] = open[i] ? 1e9f : 0;
  auto relax = [&](int cx, int cz, int nx, int nz, float step) {
    if (!m.In(nx, nz)) return;
    float& d = dist[static_cast<std::size_t>(cz * m.w + cx)];
    d = std::min(d, dist[static_cast<std::size_t>(nz * m.w + nx)] + step);
  };
  const float diag = std::sqrt(2.0f);
  for (int cz = 0; cz < m.h; ++cz)
    for (int cx = 0; cx < m.w; ++cx) {
      relax(cx, cz, cx - 1, cz, 1), relax(cx, cz, cx, cz - 1, 1);
      relax(cx, cz, cx - 1, cz - 1, diag), relax(cx, cz, cx + 1, cz - 1, diag);
    }
  for (int cz = m.h - 1; cz >= 0; --cz)
    for (int cx = m.w - 1; cx >= 0; --cx) {
      relax(cx, cz, cx + 1, cz, 1), relax(cx, cz, cx, cz + 1, 1);
      relax(cx, cz, cx + 1, cz + 1, diag), relax(cx, cz, cx - 1, cz + 1, diag);
    }
  // A cell's centre is half a cell from its closed neighbour's edge.
  const float keep = s.agentRadius / m.cs + 0.5f;
  m.walk.assign(cells, 0);
  int walkable = 0;
  for (std::size_t i = 0; i < cells; ++i)
    if (open[i] && dist[i] >= keep) m.walk[i] = 1, ++walkable;
  if (walkable == 0) {
    Log::Error("Navigation mesh not built: nothing is walkable once walls and the agent radius are taken off");
    return false;
  }
  m.stats = {walkable, 0, m.w, m.h};
  m.valid = true;
  return true;
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) const {
  if (!valid() || !Finite(point) || !(maxDistance >= 0)) return std::nullopt;
  Vec3 out;
  if (!impl_->Nearest(point, std::max(maxDistance, 0.01f), out)) return std::nullopt;
  const float dx = out.x - point.x, dz = out.z - point.z;
  if (dx * dx + dz * dz > maxDistance * maxDistance + 1e-6f) return std::nullopt;
  return out;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool* partial) const {
  corners.clear();
  if (partial) *partial = false;
  if (!valid() || !Finite(from) || !Finite(to)) return false;
  const Impl& m = *impl_;
  const float reach = std::max(2.0f, m.settings.agentRadius * 4);
  Vec3 start, end;
  if (!m.Nearest(from, reach, start) || !m.Nearest(to, reach, end)) return false;
  const int sx = m.CellX(start.x), sz = m.CellZ(start.z), ex = m.CellX(end.x), ez = m.CellZ(end.z);
  const auto idx = [&](int cx, int cz) { return cz * m.w + cx; };
  const auto cells = static_cast<std::size_t>(m.w * m.h);
  std::vector<float> g(cells, std::numeric_limits<float>::infinity());
  std::vector<int> from_(cells, -1);
  auto heuristic = [&](int cx, int cz) {
    const float dx = static_cast<float>(std::abs(cx - ex)), dz = static_cast<float>(std::abs(cz - ez));
    return std::max(dx, dz) + (std::sqrt(2.0f) - 1) * std::min(dx, dz);
  };
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  g[static_cast<std::size_t>(idx(sx, sz))] = 0;
  open.push({heuristic(sx, sz), idx(sx, sz)});
  int best = idx(sx, sz);
  float bestH = heuristic(sx, sz);
  const int goal = idx(ex, ez);
  while (!open.empty()) {
    const auto [f, at] = open.top();
    open.pop();
    const int cx = at % m.w, cz = at / m.w;
    const float gAt = g[static_cast<std::size_t>(at)];
    if (f > gAt + heuristic(cx, cz) + 1e-4f) continue;  // a stale entry
    if (const float hh = heuristic(cx, cz); hh < bestH) best = at, bestH = hh;
    if (at == goal) break;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dz) continue;
        const int nx = cx + dx, nz = cz + dz;
        // No corner cutting: a diagonal step needs both sides open.
        if (!m.Walkable(nx, nz) || (dx && dz && (!m.Walkable(cx + dx, cz) || !m.Walkable(cx, cz + dz)))) continue;
        const float ng = gAt + (dx && dz ? std::sqrt(2.0f) : 1.0f);
        auto& gn = g[static_cast<std::size_t>(idx(nx, nz))];
        if (ng + 1e-5f < gn) {
          gn = ng;
          from_[static_cast<std::size_t>(idx(nx, nz))] = at;
          open.push({ng + heuristic(nx, nz), idx(nx, nz)});
        }
      }
  }
  if (best != goal) {
    if (partial) *partial = true;
    const int bx = best % m.w, bz = best / m.w;
    end = {m.minX + (static_cast<float>(bx) + 0.5f) * m.cs, m.Height(bx, bz),
           m.minZ + (static_cast<float>(bz) + 0.5f) * m.cs};
  }
  // The cells walked, start to end, as points; then pulled straight.
  std::vector<Vec3> cellsWalked;
  for (int at = best; at >= 0; at = from_[static_cast<std::size_t>(at)]) {
    const int cx = at % m.w, cz = at / m.w;
    cellsWalked.push_back({m.minX + (static_cast<float>(cx) + 0.5f) * m.cs, m.Height(cx, cz),
                           m.minZ + (static_cast<float>(cz) + 0.5f) * m.cs});
  }
  std::reverse(cellsWalked.begin(), cellsWalked.end());
  if (!cellsWalked.empty()) cellsWalked.front() = start;
  if (cellsWalked.size() == 1)
    cellsWalked.push_back(end);
  else
    cellsWalked.back() = end;
  corners.push_back(start);
  std::size_t anchor = 0;
  while (anchor + 1 < cellsWalked.size()) {
    std::size_t next = anchor + 1;
    for (std::size_t j = cellsWalked.size() - 1; j > anchor + 1; --j)
      if (m.Visible(cellsWalked[anchor], cellsWalked[j])) {
        next = j;
        break;
      }
    corners.push_back(cellsWalked[next]);
    anchor = next;
  }
  if (corners.size() >= 2 && corners[0] == corners[1]) corners.erase(corners.begin());
  return !corners.empty();
}

}  // namespace eng
