// Things the physics steps move are drawn blended between their last two
// physics states: evenly at any frame rate, snapping on a teleport, carrying
// their children, and never touching the pose that game logic reads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MotionBlend.h"
#include "engine/scene/World.h"
#include "test_support.h"

using namespace eng;

namespace {

// Walks 0.1 along x each physics step (5 m/s) and turns 9 degrees, as a
// FixedUpdate mover (the follow camera) does, asking to be drawn blended.
struct StepWalker : Component {
  float turnPerStep = 0;
  int steps = 0;
  void OnEnable() override { world().motion().Track(transform()); }
  void OnDisable() override { world().motion().Untrack(transform()); }
  void FixedUpdate() override {
    ++steps;
    transform().SetPosition(transform().position() + Vec3{0.1f, 0, 0});
    if (turnPerStep != 0) transform().Rotate({0, turnPerStep, 0});
  }
};

// Drives a dynamic body at 5 m/s along z; the body alone makes it blended.
struct BodyDriver : Component {
  void FixedUpdate() override {
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetVelocity({0, 0, 5});
  }
};

std::vector<float> Steps(const std::vector<Vec3>& points) {
  std::vector<float> out;
  for (std::size_t i = 1; i < points.size(); ++i) out.push_back(Distance(points[i - 1], points[i]));
  return out;
}

// How many of the steps lie further than `share` from `expected`.
int Uneven(const std::vector<float>& steps, float expected, float share) {
  int n = 0;
  for (float s : steps) n += std::fabs(s - expected) > share * expected;
  return n;
}

}  // namespace

TEST(MotionBlend, DrawnStepsAreEvenAtEveryFrameRate) {
  struct Case {
    int fps;
    bool physicsPoseStutters;  // 50 steps a second seen at this rate
  };
  for (const Case c :
       {Case{30, true}, Case{50, false}, Case{60, true}, Case{90, true}, Case{120, true}, Case{144, true}}) {
    SCOPED_TRACE(c.fps);
    World world;
    GameObject& o = world.CreateObject("Walker");
    o.AddComponent<StepWalker>();
    const float dt = 1.0f / static_cast<float>(c.fps);
    // Until its second state the walker is drawn where it started.
    for (int i = 0; i < c.fps / 10; ++i) world.Step(dt);
    std::vector<Vec3> drawn, physics;
    for (int i = 0; i < 3 * c.fps; ++i) {
      world.Step(dt);
      drawn.push_back(DrawnPosition(o.transform()));
      physics.push_back(o.transform().position());
    }
    // 5 m/s: every frame's drawn step is that speed times the frame time.
    EXPECT_EQ(Uneven(Steps(drawn), 5.0f / static_cast<float>(c.fps), 0.01f), 0);
    EXPECT_EQ(Uneven(Steps(physics), 5.0f / static_cast<float>(c.fps), 0.1f) > 0, c.physicsPoseStutters);
    // Drawn trails the physics by less than one step, never ahead of it.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_LE(drawn[i].x, physics[i].x + 1e-5f);
      EXPECT_GE(drawn[i].x, physics[i].x - 0.1f - 1e-5f);
    }
  }
}

TEST(MotionBlend, ABodyIsDrawnBlendedAndCarriesItsChildren) {
  PhysicsSystem physics;
  World world;
  world.AddSystem(physics);
  GameObject& o = world.CreateObject("Runner");
  o.AddComponent<SphereCollider>(0.4f);
  o.AddComponent<Rigidbody>();
  o.AddComponent<BodyDriver>();
  GameObject& hat = world.CreateObject("Hat", &o.transform());
  hat.transform().SetLocalPosition({0.3f, 0.5f, 0});
  const float dt = 1.0f / 60;
  for (int i = 0; i < 5; ++i) world.Step(dt);
  std::vector<Vec3> drawn;
  for (int i = 0; i < 120; ++i) {
    world.Step(dt);
    const Vec3 body = DrawnPosition(o.transform());
    drawn.push_back(body);
    const Vec3 carried = DrawnPosition(hat.transform());
    EXPECT_NEAR(carried.x - body.x, 0.3f, 1e-4f);
    EXPECT_NEAR(carried.y - body.y, 0.5f, 1e-4f);
    EXPECT_NEAR(carried.z - body.z, 0.0f, 1e-4f);
  }
  EXPECT_EQ(Uneven(Steps(drawn), 5.0f / 60, 0.01f), 0);
  world.RemoveSystem(physics);
}

TEST(MotionBlend, TurnsAreBlendedAndTurnTheirChildren) {
  World world;
  GameObject& o = world.CreateObject("Turner");
  o.AddComponent<StepWalker>().turnPerStep = 9;
  GameObject& nose = world.CreateObject("Nose", &o.transform());
  nose.transform().SetLocalPosition({0, 0, 1});
  const float dt = 1.0f / 60;
  for (int i = 0; i < 5; ++i) world.Step(dt);
  float lastYaw = world.motion().Rotation(o.transform()).Yaw();
  for (int i = 0; i < 60; ++i) {
    world.Step(dt);
    const Quat turned = world.motion().Rotation(o.transform());
    // 9 degrees a step, 50 steps a second: 7.5 degrees a frame at 60 Hz.
    float turn = turned.Yaw() - lastYaw;
    if (turn < -180) turn += 360;
    EXPECT_NEAR(turn, 7.5f, 0.05f);
    lastYaw = turned.Yaw();
    const Vec3 expected = DrawnPosition(o.transform()) + turned * Vec3{0, 0, 1};
    EXPECT_LT(Distance(DrawnPosition(nose.transform()), expected), 1e-4f);
  }
}

TEST(MotionBlend, ATeleportSnapsAndTheWalkGoesOnFromThere) {
  World world;
  GameObject& o = world.CreateObject("Walker");
  o.AddComponent<StepWalker>();
  const float dt = 1.0f / 60;
  for (int i = 0; i < 10; ++i) world.Step(dt);
  // Between frames (vent travel's last move, the driver, a warp): drawn
  // exactly where it now stands, at once, nothing between.
  o.transform().SetPosition({20, 0, 0});
  EXPECT_EQ(DrawnPosition(o.transform()).x, 20.0f);
  std::vector<Vec3> drawn;
  for (int i = 0; i < 30; ++i) {
    world.Step(dt);
    drawn.push_back(DrawnPosition(o.transform()));
    EXPECT_GE(drawn.back().x, 20.0f) << "frame " << i << " slid back toward the old place";
  }
  // The first frames after the jump start the blend afresh; from then on it is even.
  const std::vector<float> steps = Steps(drawn);
  EXPECT_EQ(Uneven({steps.begin() + 2, steps.end()}, 5.0f / 60, 0.01f), 0);

  // A move made by a routine or Update, after the frame's steps, shows that frame as it is.
  world.Step(dt);
  o.transform().SetPosition(o.transform().position() + Vec3{0, 0, 3});
  EXPECT_EQ(DrawnPosition(o.transform()), o.transform().position());
}

TEST(MotionBlend, OnlyTrackedTransformsAreBlendedAndTrackingIsCounted) {
  World world;
  GameObject& still = world.CreateObject("Still");
  GameObject& mover = world.CreateObject("Mover");
  mover.AddComponent<StepWalker>();
  world.motion().Track(mover.transform());  // a second owner: the walker's own makes two
  const float dt = 1.0f / 60;
  for (int i = 0; i < 7; ++i) world.Step(dt);
  still.transform().SetPosition({1, 2, 3});
  EXPECT_EQ(DrawnPosition(still.transform()), (Vec3{1, 2, 3}));
  EXPECT_NE(DrawnPosition(mover.transform()), mover.transform().position());
  world.motion().Untrack(mover.transform());
  EXPECT_TRUE(world.motion().Tracks(mover.transform()));
  mover.GetComponent<StepWalker>()->SetEnabled(false);
  EXPECT_FALSE(world.motion().Tracks(mover.transform()));
  EXPECT_EQ(DrawnPosition(mover.transform()), mover.transform().position());

  // One made between steps is drawn where it is until it has two states:
  // it does not slide in from anywhere.
  GameObject& late = world.CreateObject("Late");
  late.transform().SetPosition({-4, 0, 0});
  late.AddComponent<StepWalker>();
  EXPECT_EQ(DrawnPosition(late.transform()), (Vec3{-4, 0, 0}));
  for (int i = 0; i < 5; ++i) {
    world.Step(dt);
    EXPECT_GE(DrawnPosition(late.transform()).x, -4.0f);
  }
  // Destroyed, it leaves nothing behind that another object could be taken for.
  world.Destroy(late);
  world.Step(dt);
  GameObject& next = world.CreateObject("Next");
  next.transform().SetPosition({9, 0, 9});
  next.AddComponent<StepWalker>();
  EXPECT_EQ(DrawnPosition(next.transform()), (Vec3{9, 0, 9}));
}

TEST(FrameClock, AStallPlaysAQuarterSecondOfCatchUpAndNoMore) {
  World world;
  GameObject& o = world.CreateObject("Walker");
  StepWalker& walker = o.AddComponent<StepWalker>();
  LogCapture log;
  FrameClock clock;
  double now = 100.0;
  EXPECT_EQ(clock.Tick(now), 0.0f) << "the first frame has no time before it";
  auto frames = [&](int n, double each) {
    for (int i = 0; i < n; ++i) {
      now += each;
      world.Step(clock.Tick(now));
    }
  };
  frames(60, 1.0 / 60);  // 1 s
  frames(1, 0.5);        // a stall: a quarter second of it is played
  frames(60, 1.0 / 60);  // 1 s
  EXPECT_NEAR(world.time().time, 2.25, 1e-4);
  // 2.25 s of game time at 50 steps a second: no step more for the stall.
  EXPECT_EQ(walker.steps, 112);
  EXPECT_EQ(testsupport::Mentions(log, "drops the rest"), 1);
  frames(1, 2.0);
  EXPECT_EQ(testsupport::Mentions(log, "drops the rest"), 1) << "said once";
  EXPECT_NEAR(world.time().time, 2.5, 1e-4);

  // A pause (focus lost) is not game time at all.
  clock.Restart(now + 30.0);
  EXPECT_NEAR(clock.Tick(now + 30.0 + 1.0 / 60), 1.0f / 60, 1e-6f);
  for (const LogLine& line : log.Lines()) {
    if (line.text.find("drops the rest") != std::string::npos) {
      EXPECT_EQ(line.level, LogLevel::Info);
    }
  }
}
