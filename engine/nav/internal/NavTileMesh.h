#pragma once
// A navigation mesh's Detour tile made a mesh with its path finder, and the
// Recast steps that build such a tile: in this process on the desktop
// (NavTileMesh.cpp), in the page's Recast/Detour module in the browser
// (web/NavTileMeshWeb.cpp). NavMesh keeps the rest (settings, checks,
// queries' guards) the same for both.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/nav/NavMesh.h"
#include "engine/nav/internal/NavBuildInput.h"

namespace eng {

class NavTileMesh {
 public:
  struct Impl;
  NavTileMesh();
  ~NavTileMesh();
  NavTileMesh(const NavTileMesh&) = delete;
  NavTileMesh& operator=(const NavTileMesh&) = delete;

  // Makes a mesh of a tile that passed NavTileProblem; false with why in `why`.
  bool Open(std::string_view tile, std::string* why);
  void Close();
  bool open() const;

  // The nearest polygon within `extents` (half sizes) of `center`, 0 when
  // none, its nearest point in `out`.
  std::uint32_t Nearest(const float* center, const float* extents, float* out) const;
  // The corners of the walk between two points on the given polygons, at
  // most `most`, into `out` (three floats each); their count. `partial` is
  // set when the walk ends as close as it gets to `end`.
  int Path(std::uint32_t startRef, std::uint32_t endRef, const float* start, const float* end, float* out, int most,
           bool* partial) const;

  // Recast's steps over `in`: the tile's bytes and its counts, or empty with
  // the step that failed logged.
  static std::string Build(const NavBuildInput& in, NavBuildStats& stats);

  // Detour's own objects, on the desktop only (null in the browser).
  dtNavMesh* detourMesh() const;
  dtNavMeshQuery* query() const;

  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
