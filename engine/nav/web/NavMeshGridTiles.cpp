// The grid keeps no Detour tiles: the browser builds its mesh at every load.
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

namespace eng {

bool NavMesh::LoadsTiles() { return false; }

const std::string& NavMesh::tile() const {
  static const std::string kNone;
  return kNone;
}

bool NavMesh::LoadTile(std::string_view, const NavBuildSettings&, std::string* why) {
  Clear();
  if (why) *why = "the browser's grid has no tiles";
  return false;
}

bool NavigationSystem::LoadTile(std::string_view tile, const NavBuildSettings& settings, std::string* why) {
  Clear();
  return mesh_.LoadTile(tile, settings, why);
}

}  // namespace eng
