/*
 * Checks easing curves, curves through given points, and the tweens that use both to drive values
 * and object positions. The curve and path tests call their functions directly. The others share a
 * fixture that registers a tween system with a world, so stepping the world is what advances the
 * tweens. Time moves in steps of kFrame, which lets expected values be worked out from a frame
 * count. Callbacks report by writing to locals captured by reference, so those locals must stay
 * alive for as long as the test keeps stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "test_support.h"

using namespace eng;

namespace {

using testsupport::kFrame;

// The system outlives the world, as the app's systems do.
struct TweenWorld : ::testing::Test {
  // Members are destroyed in reverse order, so declaring the system above the world is what keeps
  // it alive longer; keep this order.
  TweenSystem tweens;
  World world;
  TweenWorld() { world.AddSystem(tweens); }
  void Run(float seconds) {
    // Rounds instead of truncating, because a float quotient can land just under a whole number
    // and lose a frame: 0.24 / 0.02 must give 12, not 11.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on the enumerators running without gaps from 0 to Smootherstep. A curve added after
  // that one is not covered until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::Smootherstep); ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
    EXPECT_EQ(Evaluate(e, -3), 0.0f) << "clamped below";
    EXPECT_EQ(Evaluate(e, 7), 1.0f) << "clamped above";
    EXPECT_EQ(ParseEase(EaseName(e)), e) << "names read back";
  }
}

TEST(Ease, KnownValuesAndShapes) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The expected values come from the formulas. InOutQuad at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875,
  // OutSine at a third is sin(30 degrees) = 0.5, and Smootherstep at 0.25 is 6t^5 - 15t^4 + 10t^3
  // = 0.103515625.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3, 0.5f},  {Ease::Smoothstep, 0.5f, 0.5f},   {Ease::Smootherstep, 0.25f, 0.103515625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;

  // Out-back overshoots its target before settling; in-back dips below 0 first.
  float peak = 0, dip = 0;
  // Leaves out both ends, where the curves are pinned to 0 and 1, and samples the 99 hundredths
  // between them.
  for (int i = 1; i < 100; ++i) {
    peak = std::max(peak, Evaluate(Ease::OutBack, static_cast<float>(i) / 100));
    dip = std::min(dip, Evaluate(Ease::InBack, static_cast<float>(i) / 100));
  }
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(dip, -0.05f);
}

TEST(Ease, ParsesContentSpellings) {
  // The "ease" prefix is optional and case is ignored; an unknown or empty name gives no value
  // instead of a default curve.
  EXPECT_EQ(ParseEase("easeOutBack"), Ease::OutBack);
  EXPECT_EQ(ParseEase("INOUTQUAD"), Ease::InOutQuad);
  EXPECT_EQ(ParseEase("linear"), Ease::Linear);
  EXPECT_EQ(ParseEase("wobbly"), std::nullopt);
  EXPECT_EQ(ParseEase(""), std::nullopt);
}

TEST_F(TweenWorld, ValueTweenAtChosenTimesThenCompletesOnce) {
  std::vector<float> seen;
  int completed = 0;
  tweens.Value(100, 200, 1.0f).SetEase(Ease::InOutQuad).OnUpdate([&](float v) { seen.push_back(v); }).OnComplete([&] {
    ++completed;
  });

  Run(0.24f);  // 12 frames
  // The first half of InOutQuad is 2t^2, so 0.24 eases to 0.1152 and the value is about 111.52.
  // The tolerance absorbs the rounding of the added frame times.
  EXPECT_NEAR(seen.back(), 100 + 100 * Evaluate(Ease::InOutQuad, 0.24f), 1e-3f);
  Run(0.26f);
  EXPECT_NEAR(seen.back(), 150, 1e-3f);
  EXPECT_EQ(completed, 0);
  Run(0.5f);  // 50 float frames fall a hair short of 1 s: still finishes on the 50th
  // One update per frame: 12 + 13 + 25 = 50, with the completing frame counted.
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_EQ(seen.back(), 200.0f) << "the last update lands exactly on the end value";
  EXPECT_EQ(completed, 1);
  Run(0.2f);
  EXPECT_EQ(seen.size(), 50u) << "no updates after completion";
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenWorld, DelayHoldsTheStartAndZeroDurationFinishesAtOnce) {
  std::vector<float> delayed;
  tweens.Value(0, 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.3f).OnUpdate([&](float v) { delayed.push_back(v); });
  float instant = -1;
  int instantDone = 0;
  tweens.Value(3, 9, 0).OnUpdate([&](float v) { instant = v; }).OnComplete([&] { ++instantDone; });

  // 14 frames, the last whole frame before the 0.3 s delay ends.
  Run(0.28f);
  EXPECT_TRUE(delayed.empty()) << "nothing happens during the delay";
  EXPECT_EQ(instant, 9.0f);
  EXPECT_EQ(instantDone, 1);
  // Six more frames reach 0.4 s, which is 0.1 s past the delay and a fifth of the 0.5 s duration.
  Run(0.12f);
  ASSERT_FALSE(delayed.empty());
  EXPECT_NEAR(delayed.back(), 0.2f, 1e-3f) << "time counts from the end of the delay";
  Run(0.4f);
  EXPECT_EQ(delayed.back(), 1.0f);
}

TEST_F(TweenWorld, MoveToStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  GameObject& coin = world.CreateObject("coin");
  int done = 0;
  tweens.MoveTo(coin.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([&] { ++done; });
  // The delay is split in two so the object can be moved halfway through it. The tween must then
  // start from (0, 0, 5): half a second later x is 5 and z is 2.5. A start read at creation would
  // leave z at 0.
  Run(0.1f);
  coin.transform().SetPosition({0, 0, 5});  // moved during the delay
  Run(0.1f);
  Run(0.5f);
  const Vec3 p = coin.transform().position();
  EXPECT_NEAR(p.x, 5, 1e-3f);
  EXPECT_NEAR(p.z, 2.5f, 1e-3f);
  Run(0.5f);
  EXPECT_EQ(coin.transform().position(), (Vec3{10, 0, 0}));
  EXPECT_EQ(done, 1);
}

TEST(CatmullRomPath, SamplesRunExactlyThroughTheGivenPoints) {
  const std::vector<Vec3> points = {{0, 0, 0}, {3, 4, 0}, {6, 0, 1}, {8, 2, 2}};
  const CatmullRomPath path(points, 10);
  // Three segments of 10 subdivisions, plus the closing point.
  ASSERT_EQ(path.samples().size(), 31u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(path.samples()[static_cast<std::size_t>(i * 10)], points[static_cast<std::size_t>(i)]);
    const Vec3 at = path.At(path.FractionAtPoint(i));
    EXPECT_NEAR(Distance(at, points[static_cast<std::size_t>(i)]), 0, 1e-4f) << "point " << i;
  }
  EXPECT_EQ(path.At(0), points.front());
  EXPECT_EQ(path.At(1), points.back());
  // A curve through the points is at least as long as the chords between them,
  // and strictly longer where it bends.
  const float chords = Distance(points[0], points[1]) + Distance(points[1], points[2]) + Distance(points[2], points[3]);
  EXPECT_GT(path.length(), chords + 1e-3f);
  // Between two given points the curve leaves the chord (it is not a polyline of
  // the points themselves).
  const Vec3 mid = path.samples()[5];
  EXPECT_GT(Distance(mid, Lerp(points[0], points[1], 0.5f)), 0.05f);
}

TEST(CatmullRomPath, DegenerateInputs) {
  const std::vector<Vec3> one = {{1, 2, 3}};
  const CatmullRomPath single(one, 10);
  EXPECT_EQ(single.At(0.5f), (Vec3{1, 2, 3}));
  const CatmullRomPath none(std::span<const Vec3>{}, 10);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.At(0.5f), Vec3{});
  const std::vector<Vec3> same = {{1, 1, 1}, {1, 1, 1}};
  // Both the length and the subdivision count are zero here, and neither may turn the result into
  // something other than the shared point.
  EXPECT_EQ(CatmullRomPath(same, 0).At(0.7f), (Vec3{1, 1, 1})) << "zero length, zero subdivisions";
}

TEST_F(TweenWorld, PathMovePassesThroughItsPointsAndLandsOnTheLast) {
  GameObject& coin = world.CreateObject("coin");
  const std::vector<Vec3> points = {{0, 0, 0}, {2, 3, 0}, {5, 0, 0}};
  coin.transform().SetPosition(points[0]);
  bool done = false;
  tweens.MoveAlongPath(coin.transform(), points, 1.0f).SetEase(Ease::Linear).SetSubdivisions(10).OnComplete([&] {
    done = true;
  });
  // With even speed the middle point is reached at its share of the length.
  const CatmullRomPath reference(points, 10);
  // By straight chords the middle point lies at 3.61 / (3.61 + 4.24), about 0.46 of the way, so
  // the bounds at the end of the test are loose ones around that.
  const float middle = reference.FractionAtPoint(1);
  float closest = 1e9f;
  // Keeps the longest move made in a single frame so far, not the most recent one.
  float lastStep = 0;
  Vec3 previous = coin.transform().position();
  // Only the completion callback ends this loop.
  while (!done) {
    world.Step(kFrame);
    const Vec3 p = coin.transform().position();
    lastStep = std::max(lastStep, Distance(previous, p));
    previous = p;
    closest = std::min(closest, Distance(p, points[1]));
  }
  EXPECT_LT(closest, lastStep) << "some frame lands within one step of the middle point";
  EXPECT_EQ(coin.transform().position(), points[2]);
  EXPECT_GT(middle, 0.3f);
  EXPECT_LT(middle, 0.7f);
}

TEST_F(TweenWorld, DestroyedOwnerOrTargetEndsTheTweenSilently) {
  GameObject& screen = world.CreateObject("screen");
  GameObject& coin = world.CreateObject("coin");
  int updates = 0, completions = 0;
  const TweenId owned =
      tweens.Value(0, 1, 1.0f).SetOwner(screen).OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completions; });
  // No owner is set here: the tween must end because its target is destroyed.
  const TweenId moving = tweens.MoveTo(coin.transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Run(0.1f);
  EXPECT_TRUE(tweens.IsRunning(owned));
  EXPECT_TRUE(tweens.IsRunning(moving));
  world.Destroy(screen);
  world.Destroy(coin);
  Run(0.02f);  // the destroys happen at the end of this frame
  // Counted after the frame that carries out the destroys, since that frame may still deliver an
  // update.
  const int updatesAtDestroy = updates;
  Run(2.0f);
  EXPECT_EQ(updates, updatesAtDestroy);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens.IsRunning(owned));
  EXPECT_FALSE(tweens.IsRunning(moving));
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenWorld, CancelEndsWithoutCompletionFromOutsideOrInsideItsCallbacks) {
  int completions = 0;
  const TweenId outside = tweens.Value(0, 1, 1.0f).OnComplete([&] { ++completions; });
  // Declared before the tween is made because the callback captures it by reference and reads the
  // id only when it runs, after the assignment.
  TweenId inside;
  // Lasts a single frame, so the first update is also the finishing one. Cancelling inside it must
  // still suppress the completion that would follow.
  inside = tweens.Value(0, 1, 0.02f).OnUpdate([&](float) { tweens.Cancel(inside); }).OnComplete([&] { ++completions; });
  Run(0.1f);
  tweens.Cancel(outside);
  tweens.Cancel(outside);    // twice: harmless
  tweens.Cancel(TweenId{});  // never issued: harmless
  Run(2.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens.IsRunning(outside));
  EXPECT_FALSE(tweens.IsRunning(inside));
}

TEST_F(TweenWorld, TweensMadeInCallbacksStartNextFrame) {
  // A chain: each completion starts many more (enough to grow the list).
  std::vector<TweenId> made;
  int chained = 0;
  tweens.Value(0, 1, 0.02f).OnComplete([&] {
    // Each new tween lasts two frames. The pass that creates them must not advance them, so they
    // finish on the third step of the world, not the second.
    for (int i = 0; i < 100; ++i) made.push_back(tweens.Value(0, 1, 0.04f).OnComplete([&] { ++chained; }));
  });
  world.Step(kFrame);
  ASSERT_EQ(made.size(), 100u);
  EXPECT_TRUE(tweens.IsRunning(made.front()));
  world.Step(kFrame);
  EXPECT_EQ(chained, 0) << "made during the first frame's pass: only one frame of time so far";
  world.Step(kFrame);
  EXPECT_EQ(chained, 100);
}

TEST_F(TweenWorld, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  tweens.Value(0, 1, 1.0f).SetEase(Ease::Linear).OnUpdate([&](float v) { scaled = v; });
  tweens.Value(0, 1, 1.0f).SetEase(Ease::Linear).SetUnscaledTime().OnUpdate([&](float v) { unscaled = v; });
  // Set after both tweens exist but before any step, so all 25 frames count: 0.5 s unscaled and
  // 0.25 s scaled.
  world.mutableTime().timeScale = 0.5f;
  Run(0.5f);
  EXPECT_NEAR(scaled, 0.25f, 1e-3f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}
