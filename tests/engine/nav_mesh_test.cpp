// Building the navigation mesh and asking it for points and paths.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "nav_fixture.h"

using namespace eng;
using nav_test::NavTest;
using nav_test::Rect;

namespace {
// Sums the straight pieces between neighbouring corners. Counting from 1 makes an empty or
// one-corner path 0 long.
float PathLength(const std::vector<Vec3>& corners) {
  float total = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) total += Distance(corners[i - 1], corners[i]);
  return total;
}
}  // namespace

TEST_F(NavTest, PathGoesRoundTheWallKeepingTheAgentRadius) {
  ASSERT_TRUE(BuildRoom());
  EXPECT_GT(nav.navMesh().stats().polygons, 0);
  std::vector<Vec3> corners;
  // Starts as the opposite of the expected answer, so the check below fails if the call never
  // writes it.
  bool partial = true;
  ASSERT_TRUE(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, corners, &partial));
  EXPECT_FALSE(partial);
  // Start, at least one turn and goal. With fewer corners the loop below would check nothing.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().x, -5, 0.01f);
  EXPECT_NEAR(corners.back().x, 5, 0.01f);
  // Round an end of the wall, not through it: every turn keeps about the
  // agent radius (0.5) from the wall's footprint.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    // Distance outside the footprint along each axis, 0 within its span. A turn at (0.5, 6.5)
    // gives dx 0 and dz 0.5, so 0.5 m of clearance, above the 0.45 limit.
    const float dx = std::max(std::abs(corners[i].x) - 0.5f, 0.0f);
    const float dz = std::max(std::abs(corners[i].z) - 6.0f, 0.0f);
    EXPECT_GT(std::hypot(dx, dz), 0.45f) << "corner " << i;
    EXPECT_GT(std::abs(corners[i].z), 6.0f) << "corner " << i;
  }
  // The straight way is 10 m. By way of (0, 6.5) it is two legs of about 8.2 m, 16.4 in all, less
  // half a metre of slack.
  EXPECT_GT(PathLength(corners), 2 * std::hypot(5.0f, 6.5f) - 0.5f);
}

TEST_F(NavTest, SamplePositionFindsTheNearestWalkablePoint) {
  ASSERT_TRUE(BuildRoom());
  const auto beside = nav.SamplePosition({0.2f, 0, 0}, 3);  // inside the wall
  ASSERT_TRUE(beside);
  EXPECT_GE(std::abs(beside->x), 0.5f + 0.4f) << "half the wall plus about the radius";
  EXPECT_NEAR(beside->y, 0, 0.2f);
  // Walkable floor starts about 1 m from the wall's middle, some 0.8 m from this point: within 3
  // but not within 0.3.
  EXPECT_FALSE(nav.SamplePosition({0.2f, 0, 0}, 0.3f)) << "too far for the allowed distance";
  EXPECT_FALSE(nav.SamplePosition({50, 0, 50}, 5));
  EXPECT_TRUE(nav.SamplePosition({5, 0, 5}, 0.1f));
}

TEST_F(NavTest, OutlinesOfEitherWindingAndConcaveShapesWalk) {
  // An L: a 10 x 3 bar and a 3 x 10 leg, wound clockwise this time.
  const NavPolygon l = {{0, 0, 0}, {0, 0, 10}, {3, 0, 10}, {3, 0, 3}, {10, 0, 3}, {10, 0, 0}};
  ASSERT_TRUE(nav.Build({l}, {}));
  std::vector<Vec3> corners;
  // The straight line between these points crosses the missing square near (5.25, 5.25), so the
  // path has to bend.
  ASSERT_TRUE(nav.CalculatePath({1.5f, 0, 9}, {9, 0, 1.5f}, corners));
  ASSERT_GE(corners.size(), 3u) << "turns at the inner corner";
  for (const Vec3& c : corners) EXPECT_FALSE(c.x > 3.2f && c.z > 3.2f) << "cuts across the missing square";
  EXPECT_FALSE(nav.SamplePosition({8, 0, 8}, 0.5f)) << "the missing square is not floor";
}

TEST_F(NavTest, SeparateFloorsJoinWhereTheyMeet) {
  // Two rooms and the corridor between them, each its own outline.
  ASSERT_TRUE(nav.Build({Rect(-10, -5, -4, 5), Rect(-4, -1, 4, 1), Rect(4, -5, 10, 5)}, {}));
  std::vector<Vec3> corners;
  bool partial = true;
  ASSERT_TRUE(nav.CalculatePath({-8, 0, 4}, {8, 0, -4}, corners, &partial));
  EXPECT_FALSE(partial);
  EXPECT_NEAR(corners.back().x, 8, 0.01f);
}

TEST_F(NavTest, UnreachableGoalGivesPartialPath) {
  ASSERT_TRUE(nav.Build({Rect(-10, -5, -4, 5), Rect(4, -5, 10, 5)}, {}));  // no corridor
  std::vector<Vec3> corners;
  bool partial = false;
  // A path that stops short still returns true; only the flag tells it from a complete one.
  ASSERT_TRUE(nav.CalculatePath({-8, 0, 0}, {8, 0, 0}, corners, &partial));
  EXPECT_TRUE(partial);
  EXPECT_LT(corners.back().x, -4) << "gets as close as it can on its own side";
}

TEST_F(NavTest, RotatedWallBlocksItsTurnedFootprint) {
  // The middle wall turned by 90 degrees now runs along x.
  NavObstacle turned = nav_test::kMiddleWall;
  turned.yawDegrees = 90;
  ASSERT_TRUE(nav.Build({Rect(-10, -10, 10, 10)}, {turned}));
  // Turned, the wall covers x from -6 to 6 and z from -0.5 to 0.5, so z = 3 is clear of it while
  // (4, 0) lies inside.
  EXPECT_TRUE(nav.SamplePosition({0, 0, 3}, 0.05f)) << "where the unturned wall stood";
  EXPECT_FALSE(nav.SamplePosition({4, 0, 0}, 0.3f));
}

TEST_F(NavTest, BadInputIsLoggedAndLeavesNoMesh) {
  struct Case {
    const char* what;
    std::vector<NavPolygon> floors;
    std::vector<NavObstacle> obstacles;
    NavBuildSettings settings;
    // Null when the wording is left open; any logged line will then do.
    const char* line;
  };
  const std::vector<Case> cases = {
      {"no floor", {}, {}, {}, "Navigation mesh not built: no walkable floor"},
      {"two points",
       {{{0, 0, 0}, {1, 0, 0}}},
       {},
       {},
       "Navigation floor 0 is not a simple polygon with an area; skipped"},
      {"flat line",
       {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
       {},
       {},
       "Navigation floor 0 is not a simple polygon with an area; skipped"},
      {"not a number",
       {{{0, 0, 0}, {NAN, 0, 0}, {2, 0, 2}}},
       {},
       {},
       "Navigation floor 0 has points that are not numbers; skipped"},
      {"all wall",
       {Rect(0, 0, 4, 4)},
       {{{2, 0, 2}, {6, 1, 6}}},
       {},
       "Navigation mesh not built: nothing is walkable once walls and the agent radius are taken off"},
      {"huge", {Rect(0, 0, 5000, 5000)}, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    // A good mesh comes first, so an invalid one afterwards shows that the failed build dropped
    // it. The log capture starts later and holds only the failing build's lines.
    ASSERT_TRUE(BuildRoom());
    LogCapture log;
    EXPECT_FALSE(nav.Build(c.floors, c.obstacles, c.settings)) << c.what;
    EXPECT_FALSE(nav.navMesh().valid()) << c.what;
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << c.what;
    } else {
      EXPECT_FALSE(log.Lines().empty()) << c.what;
    }
  }
  // A bad outline beside good ones only loses itself.
  LogCapture log;
  // Floor 0 has two points and the obstacle a NaN size; the square alone is enough for the build
  // to succeed.
  EXPECT_TRUE(nav.Build({{{0, 0, 0}, {1, 0, 0}}, Rect(0, 0, 5, 5)}, {{{1, 1, 1}, {NAN, 1, 1}}}));
  EXPECT_TRUE(log.Contains("Navigation obstacle 0 has values that are not numbers; skipped"));
  std::vector<Vec3> corners;
  EXPECT_FALSE(nav.CalculatePath({NAN, 0, 0}, {1, 0, 1}, corners));
}

TEST_F(NavTest, SettingsOutOfRangeFallBackToDefaults) {
  NavBuildSettings s;
  s.cellSize = -1;
  // NaN compares false with everything, so a range check written as "less than zero" would let it
  // through.
  s.agentRadius = NAN;
  ASSERT_TRUE(nav.Build({Rect(-10, -10, 10, 10)}, {nav_test::kMiddleWall}, s));
  EXPECT_FLOAT_EQ(nav.navMesh().settings().cellSize, NavBuildSettings{}.cellSize);
  // Spelled out as a number because the clearances expected in the other tests rest on it.
  EXPECT_FLOAT_EQ(nav.navMesh().settings().agentRadius, 0.5f);
}

TEST_F(NavTest, SceneLoadClearsTheMesh) {
  world.RegisterScene("Level_1", [this](World&) { BuildRoom(); });
  world.RegisterScene("Menu", [](World&) {});
  world.LoadSceneNow("Level_1");
  EXPECT_TRUE(nav.navMesh().valid());
  // This scene builds nothing, so a mesh still valid here could only be the one left from Level_1.
  world.LoadSceneNow("Menu");
  EXPECT_FALSE(nav.navMesh().valid());
}
