#pragma once
// A navigation mesh baked into content: a small header, then the mesh's
// Detour tile (NavMesh::tile()). The header says what the mesh was made
// from, so a loader can tell a file that still fits its level from one left
// behind by an edit:
//
//   "STWYNAV\n"    8 bytes
//   version        u32   kNavBakedVersion; a new build step or layout bumps it
//   source hash    u64   of the level file's bytes
//   input hash     u64   of the floors, obstacles and build settings (NavInputHash)
//   tile hash      u64   of the tile's bytes: a damaged tile is never handed to Detour
//   tile size      u32
//   tile           tile size bytes
//
// Numbers are little-endian; hashes are 64-bit FNV-1a.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace eng {

inline constexpr std::uint32_t kNavBakedVersion = 1;

struct NavBakedKey {
  std::uint64_t source = 0;  // the level file's bytes
  std::uint64_t input = 0;   // what the mesh is built from
};

std::uint64_t HashBytes(std::string_view bytes);
// Every number the mesh is built from, settings included, bit for bit.
std::uint64_t NavInputHash(const std::vector<NavPolygon>& floors, const std::vector<NavObstacle>& obstacles,
                           const NavBuildSettings& settings);

// The file's bytes for a tile made from what `key` names.
std::string WriteNavBaked(std::string_view tile, NavBakedKey key);
// The tile inside `file`, when the file is whole and made from what `key`
// names; otherwise empty, with why in `why` ("it was baked from another
// version of the level", "it is cut short", ...).
std::string_view ReadNavBaked(std::string_view file, NavBakedKey key, std::string* why = nullptr);

}  // namespace eng
