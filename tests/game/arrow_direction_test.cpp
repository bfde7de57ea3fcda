// The edge arrows keep the direction they show while the target's direction
// lies well inside it, and work it out again otherwise: the quick check must
// never keep an arrow the full computation would turn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UI/InGame/ArrowDirection.h"

namespace {

using game::arrows::Nearest;
using game::arrows::SurelyIn;

TEST(ArrowDirection, NearestOfTheSixteen) {
  struct Case {
    eng::Vec2 d;
    int expected;
  };
  const Case cases[] = {{{1, 0}, 0},   {{1, 1}, 2},   {{0, 1}, 4}, {{-1, 0}, 8},  {{-1, -1e-6f}, 8},
                        {{0, -1}, 12}, {{5, -5}, 14}, {{3, 1}, 1}, {{3, -1}, 15}, {{3, 0.5f}, 0}};
  for (const Case& c : cases) EXPECT_EQ(Nearest(c.d), c.expected) << c.d.x << ", " << c.d.y;
}

TEST(ArrowDirection, KeptOnlyWhereTheComputationAgrees) {
  const double turn = 2 * 3.14159265358979323846;
  int kept = 0, swept = 0, wrong = 0;
  auto check = [&](eng::Vec2 d) {
    const int nearest = Nearest(d);
    for (int k = 0; k < 16; ++k)
      if (SurelyIn(d, k) && k != nearest && ++wrong <= 5)
        ADD_FAILURE() << "kept " << k << " for " << d.x << ", " << d.y << " (nearest " << nearest << ")";
    kept += SurelyIn(d, nearest);
    ++swept;
  };
  // Every direction round the turn at several distances from the middle.
  for (float r : {0.001f, 1.0f, 37.5f, 700.0f}) {
    for (int i = 0; i < 100000; ++i) {
      const double a = turn * i / 100000;
      check({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
    }
  }
  // Right at the edges between two directions, a few float steps either side.
  for (int k = 0; k < 16; ++k) {
    const double a = (k + 0.5) * turn / 16;
    const eng::Vec2 edge{static_cast<float>(300 * std::cos(a)), static_cast<float>(300 * std::sin(a))};
    for (int step = -4; step <= 4; ++step) {
      eng::Vec2 d = edge;
      for (int s = 0; s < std::abs(step); ++s) d.x = std::nextafter(d.x, step > 0 ? 1e9f : -1e9f);
      check(d);
      EXPECT_FALSE(SurelyIn(d, k) && SurelyIn(d, (k + 1) % 16)) << "edge " << k;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(kept, swept * 99 / 100) << "the check should keep the arrow almost everywhere";
}

TEST(ArrowDirection, NothingIsSurelyInForBadInput) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 16; ++k) {
    EXPECT_FALSE(SurelyIn({0, 0}, k));
    EXPECT_FALSE(SurelyIn({nan, 1}, k));
    EXPECT_FALSE(SurelyIn({inf, 0}, k));
  }
  EXPECT_FALSE(SurelyIn({1, 0}, -1));
  EXPECT_FALSE(SurelyIn({1, 0}, 16));
  EXPECT_TRUE(SurelyIn({1, 0}, 0));
}

}  // namespace
