#pragma once
// The crew's walkable floor of a level: what its navigation mesh is built
// from, and the mesh baked into content beside the level
// ("Levels/Level_{n}.nav", written by the stowaway-nav tool), so a level
// load reads the mesh instead of building it. A baked mesh is used only
// when it was made from the very bytes of the level file and the same
// floors, walls and settings; anything else is built at load as before.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Level/LevelLayout.h"
#include "engine/nav/NavBakedFile.h"
#include "engine/nav/NavMesh.h"

namespace eng {
class NavigationSystem;
}

namespace game {

struct LevelNavInput {
  std::vector<eng::NavPolygon> floors;
  std::vector<eng::NavObstacle> walls;
  eng::NavBuildSettings settings;
};

LevelNavInput LevelNavInputOf(const LevelLayout& layout);
eng::NavBakedKey LevelNavKey(std::string_view levelText, const LevelNavInput& input);

// "Levels/Level_{n}.nav", the baked mesh of level n.
std::string BakedNavFile(int levelNumber);

// The baked file for a level's text, its mesh built as a level load builds
// it; nullopt with a reason when the level cannot be read or has no floor.
std::optional<std::string> BakeLevelNav(std::string_view levelText, std::string* error = nullptr);

// The level's mesh into the navigation system: its baked mesh when that
// fits the level, otherwise (with one line in the log saying why) built.
// False when no mesh can be built.
bool LoadLevelNav(eng::NavigationSystem& nav, int levelNumber, std::string_view levelText, const LevelLayout& layout);

}  // namespace game
