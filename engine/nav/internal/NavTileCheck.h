#pragma once
// The checks a Detour tile passes before it becomes a mesh: Detour trusts
// the counts in a tile's header, so a tile cut short or with a wrong count
// would have it read past the end. Both navigation backends load tiles
// through this.
#include <string>
#include <string_view>

#include "engine/nav/NavMesh.h"

namespace eng {

// Why the tile's bytes cannot be a mesh built with `settings`, or empty when
// their layout matches the counts in their header as the builder lays them out.
std::string NavTileProblem(std::string_view tile, const NavBuildSettings& settings);

// The polygon and vertex counts in a tile that passed the checks, and its
// grid in cells of `cellSize`.
NavBuildStats NavTileStats(std::string_view tile, float cellSize);

}  // namespace eng
