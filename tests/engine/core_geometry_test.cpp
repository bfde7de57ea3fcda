// The floor-plane geometry shared by rendering, navigation and the game.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace {

using eng::Vec2;
using eng::Vec3;

float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float Area(const std::vector<Vec2>& poly) {
  float twice = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::abs(twice) * 0.5f;
}

TEST(FlatDistance, IgnoresHeight) {
  EXPECT_FLOAT_EQ(eng::FlatDistance({0, 0, 0}, {3, 7, 4}), 5.0f);
  EXPECT_FLOAT_EQ(eng::FlatDistance({1, -2, 1}, {1, 9, 1}), 0.0f);
}

struct ClipCase {
  const char* name;
  std::vector<Vec2> outline;
  int triangles;  // how many come out
};

class EarClipTest : public ::testing::TestWithParam<ClipCase> {};

// Every simple outline is covered exactly: n - 2 counter-clockwise
// triangles, none of them flat, whose areas add up to the outline's,
// whatever its winding.
TEST_P(EarClipTest, CoversTheOutlineWithCounterClockwiseTriangles) {
  const ClipCase& c = GetParam();
  std::vector<int> tris;
  ASSERT_TRUE(eng::EarClip(c.outline, tris)) << c.name;
  ASSERT_EQ(tris.size(), static_cast<std::size_t>(c.triangles * 3)) << c.name;
  float covered = 0;
  for (std::size_t i = 0; i < tris.size(); i += 3) {
    const Vec2 a = c.outline[static_cast<std::size_t>(tris[i])];
    const Vec2 b = c.outline[static_cast<std::size_t>(tris[i + 1])];
    const Vec2 d = c.outline[static_cast<std::size_t>(tris[i + 2])];
    EXPECT_GT(Cross(a, b, d), 0) << c.name << " triangle " << i / 3;
    covered += Cross(a, b, d) * 0.5f;
  }
  EXPECT_NEAR(covered, Area(c.outline), 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, EarClipTest,
    ::testing::Values(ClipCase{"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2},
                      ClipCase{"square clockwise", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 2},
                      ClipCase{"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 4},
                      ClipCase{"L shape clockwise", {{0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}, {0, 0}}, 4},
                      ClipCase{"point on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 3},
                      ClipCase{"triangle", {{-0.3f, -0.15f}, {0.3f, -0.15f}, {0, 0.35f}}, 1}),
    [](const ::testing::TestParamInfo<ClipCase>& param) {
      std::string name = param.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(EarClip, RefusesWhatIsNotASimplePolygonWithAnArea) {
  const std::vector<std::vector<Vec2>> bad = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 0}, {2, 0}},          // all on a line
      {{0, 0}, {2, 2}, {2, 0}, {0, 2}},  // a bow tie: its halves cancel
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    std::vector<int> tris, rest;
    EXPECT_FALSE(eng::EarClip(bad[i], tris, &rest)) << "outline " << i;
    // What was not clipped is handed back, for a caller that draws it anyway.
    EXPECT_EQ(rest.size(), bad[i].size()) << "outline " << i;
  }
}

}  // namespace
