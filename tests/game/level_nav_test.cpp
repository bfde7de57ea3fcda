// Each shipped level's navigation mesh is baked into its content
// ("Levels/Level_{n}.nav") and read at load instead of built. The baked
// files must be those of the levels as they are now; a level load uses one
// only when it fits, and builds otherwise, playing the same either way.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Level/LevelLayout.h"
#include "Level/LevelNav.h"
#include "Models/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavBakedFile.h"
#include "engine/nav/NavigationSystem.h"
#include "forged_tile.h"
#include "game_fixture.h"

namespace {

constexpr const char* kBuiltAtLoad = "'s walkable floor is built at load: its baked mesh";

int CountContaining(const eng::LogCapture& log, std::string_view part) {
  int n = 0;
  for (const eng::LogLine& l : log.Lines()) n += l.text.find(part) != std::string::npos ? 1 : 0;
  return n;
}

class LevelNavTest : public gametest::GameFixture {
 protected:
  // Level n through the real road to its start screen.
  const eng::NavMesh& LoadLevel(int n) {
    GameConfig::playerData().SetLevel(n - 1);
    Load("Level_" + std::to_string(n));
    Frames(2);
    return eng::NavigationSystem::Of(world())->navMesh();
  }
  static std::string Text(int n) { return eng::Resources::LoadText(game::LevelFile(n)).value_or(""); }
  // The mesh a level load builds from this level text.
  static std::string BuiltTile(const std::string& text) {
    const auto layout = game::ParseLevelLayout(text);
    if (!layout) return {};
    const game::LevelNavInput in = game::LevelNavInputOf(*layout);
    eng::NavMesh mesh;
    mesh.Build(in.floors, in.walls, in.settings);
    return mesh.tile();
  }
};

TEST_F(LevelNavTest, TheBakedMeshesInContentAreThoseOfTheLevelsAsTheyAre) {
  int levels = 0;
  for (int n = 1;; ++n) {
    const auto text = eng::Resources::LoadText(game::LevelFile(n));
    if (!text) break;
    ++levels;
    std::string error;
    const auto baked = game::BakeLevelNav(*text, &error);
    ASSERT_TRUE(baked) << "level " << n << ": " << error;
    const auto kept = eng::Resources::LoadText(game::BakedNavFile(n));
    EXPECT_TRUE(kept && *kept == *baked)
        << "content/" << game::BakedNavFile(n) << " is " << (kept ? "stale" : "missing")
        << ": bake the levels' meshes again with `cmake --build build/rel --target nav-bake` and commit them";
  }
  EXPECT_EQ(levels, 30);
}

// Routes between every pair of the level's task points, crew spawns, vents
// and the impostor's start, corner for corner.
TEST_F(LevelNavTest, AShippedLevelReadsItsBakedMeshAndRoutesAsTheBuiltOne) {
  for (int n : {1, 9, 17, 30}) {
    SCOPED_TRACE("level " + std::to_string(n));
    eng::LogCapture log;
    const eng::NavMesh& loaded = LoadLevel(n);
    EXPECT_EQ(CountContaining(log, kBuiltAtLoad), 0);
    ASSERT_TRUE(loaded.valid());
    const auto layout = game::ParseLevelLayout(Text(n));
    ASSERT_TRUE(layout);
    const game::LevelNavInput in = game::LevelNavInputOf(*layout);
    eng::NavMesh built;
    ASSERT_TRUE(built.Build(in.floors, in.walls, in.settings));
    EXPECT_EQ(loaded.tile(), built.tile());
    std::vector<eng::Vec3> points = layout->tasks;
    points.insert(points.end(), layout->crewmates.begin(), layout->crewmates.end());
    points.insert(points.end(), layout->vents.begin(), layout->vents.end());
    points.push_back(layout->player);
    int routes = 0;
    for (eng::Vec3 from : points)
      for (eng::Vec3 to : points) {
        std::vector<eng::Vec3> a, b;
        ASSERT_EQ(built.CalculatePath(from, to, a), loaded.CalculatePath(from, to, b));
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
          EXPECT_EQ(a[i].x, b[i].x);
          EXPECT_EQ(a[i].y, b[i].y);
          EXPECT_EQ(a[i].z, b[i].z);
        }
        routes += a.size() > 2 ? 1 : 0;
      }
    EXPECT_GT(routes, 0);  // some routes turn corners
  }
}

TEST_F(LevelNavTest, ABakedMeshThatDoesNotFitTheLevelIsBuiltAtLoadInstead) {
  const std::string level = Text(3);
  const std::string file = eng::Resources::LoadText(game::BakedNavFile(3)).value_or("");
  ASSERT_FALSE(file.empty());
  // A wall put into the lower room, and a faster crew: edits made after baking.
  std::string walled = level;
  const std::string row = "\"#..............#\",\n    \"#T.....K";
  ASSERT_NE(walled.find(row), std::string::npos);
  walled.replace(walled.find(row), 18, "\"#.....##.......#\"");
  std::string faster = level;
  faster.replace(faster.find("1.3"), 3, "1.4");
  std::string damaged = file;
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x20);
  // Its tile forged (a polygon made its own neighbour, which loops Detour's
  // raycast for ever) and the file's size and hash fixed up to fit.
  const eng::NavBakedKey key = game::LevelNavKey(level, game::LevelNavInputOf(*game::ParseLevelLayout(level)));
  navforge::ForgedTile forged{std::string(eng::ReadNavBaked(file, key))};
  int edge = -1, neighbour = -1;
  const int linked = forged.FirstLinked(edge, neighbour);
  ASSERT_GE(linked, 0);
  dtPoly poly = forged.Poly(linked);
  poly.neis[edge] = static_cast<unsigned short>(linked + 1);
  forged.SetPoly(linked, poly);
  const std::string refitted = eng::WriteNavBaked(forged.bytes(), key);
  std::string garbage(file.size(), '\0');
  std::uint32_t seed = 3;
  for (char& c : garbage) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  const struct {
    const char* name;
    std::string level;
    std::optional<std::string> baked;
    const char* why;
  } cases[] = {
      {"walls edited", walled, file, "it was baked from another version of the level"},
      {"speed edited", faster, file, "it was baked from another version of the level"},
      {"cut short", level, file.substr(0, file.size() / 2), "it is cut short"},
      {"header only", level, file.substr(0, 30), "it is cut short"},
      {"damaged", level, damaged, "its mesh is damaged"},
      {"forged, its hash fixed up", level, refitted, "a polygon is its own neighbour"},
      {"garbage", level, garbage, "it is not a baked mesh"},
      {"empty", level, std::string(), "it is cut short"},
      {"missing", level, std::nullopt, "it is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Resources::Override(game::LevelFile(3), c.level);
    eng::Resources::Override(game::BakedNavFile(3), c.baked);
    eng::LogCapture log;
    const eng::NavMesh& mesh = LoadLevel(3);
    EXPECT_EQ(scene(), "Level_3");
    EXPECT_EQ(CountContaining(log, kBuiltAtLoad), 1);
    EXPECT_TRUE(log.Contains(std::string("Level 3's walkable floor is built at load: its baked mesh "
                                         "\"Levels/Level_3.nav\" is not used (") +
                             c.why + ")"));
    ASSERT_TRUE(mesh.valid());
    EXPECT_EQ(mesh.tile(), BuiltTile(c.level));
    Frames(30);
    EXPECT_EQ(scene(), "Level_3");
  }
  // The wall edit changes the mesh: the baked one would have routed through it.
  EXPECT_NE(BuiltTile(walled), BuiltTile(level));
}

}  // namespace
