// Agents walking the mesh: round walls, round each other, stopping,
// resuming, warping, being switched off and on.
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "nav_fixture.h"

using namespace eng;
using nav_test::NavTest;
using nav_test::Rect;

namespace {
// Sets the same destination every frame, as a walking crewmate does.
struct Walker : Component {
  Vec3 target;
  explicit Walker(Vec3 t) : target(t) {}
  void Update() override {
    // Looks the agent up anew each frame, so an object without one is simply left alone.
    if (auto* agent = GetComponent<NavMeshAgent>()) agent->SetDestination(target);
  }
};

// Treats the wall as a box round the origin, 1 m thick along x and 12 m long along z, ignoring
// height. The margin widens all sides: 0.3 gives |x| < 0.8 and |z| < 6.3.
bool InsideMiddleWall(Vec3 p, float margin) { return std::abs(p.x) < 0.5f + margin && std::abs(p.z) < 6 + margin; }
}  // namespace

TEST_F(NavTest, AgentReachesPointRoundTheWall) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0.7f, 0});
  agent.gameObject().AddComponent<Walker>(Vec3{5, 0, 0});
  const Vec3 goal{5, 0, 0};
  float walked = 0;
  Vec3 last = agent.transform().position();
  bool touchedWall = false;
  // The condition also does the measuring: each call adds the distance since the call before and
  // remembers any touch of the wall, so both cover the whole walk.
  const float took = RunUntil(
      [&] {
        const Vec3 p = agent.transform().position();
        walked += Flat(p, last);
        last = p;
        touchedWall = touchedWall || InsideMiddleWall(p, 0.3f);
        // Asks for near and almost still, so that an agent rushing through the goal does not count
        // as arrived.
        return Flat(p, goal) < 0.05f && agent.velocity().Length() < 0.05f;
      },
      20);
  EXPECT_LT(took, 20) << "never arrived; stands at " << last.x << ", " << last.z;
  EXPECT_FALSE(touchedWall);
  // The wall's end lies about 5 m along x and 6.5 m along z from either side: 2 * 8.20 - 0.5 =
  // 15.9 m at least, where the straight line would be 10 m.
  EXPECT_GT(walked, 2 * std::hypot(5.0f, 6.5f) - 0.5f) << "went round the wall's end";
  // Walked distance over speed is the ideal time; 1.5 s is left for starting, braking and turning.
  EXPECT_LT(took, walked / agent.speed() + 1.5f) << "walked at about its speed, no restarts";
  EXPECT_FLOAT_EQ(agent.transform().position().y, 0.7f) << "the agent keeps its height";
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_LT(agent.remainingDistance(), 0.05f);
}

TEST_F(NavTest, PathStateAroundSetDestination) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0, -8});
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  // Without a path the distance is 0, so callers testing for arrival need to look at hasPath or
  // pathPending too.
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  EXPECT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({-5, 0, 8}));
  EXPECT_TRUE(agent.pathPending()) << "planned during the next frame";
  // Infinity while the plan is pending keeps a check for a small remaining distance from taking a
  // fresh destination for a reached one.
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  Frames(1);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  // From z = -8 to z = 8 is 16 m; the tolerance covers the first frame's step.
  EXPECT_NEAR(agent.remainingDistance(), 16, 0.3f);
  EXPECT_GT(agent.velocity().z, 0);
  EXPECT_FALSE(agent.pathPartial());
  // The transform turns toward its way.
  Frames(60);
  // The way runs along +z, which is yaw 0, within 5 degrees.
  EXPECT_NEAR(agent.transform().rotation().Yaw(), 0, 5);
  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.SetDestination({60, 0, 60})) << "no mesh near";
  // NaN compares false with everything and could slip through range checks, so it has to be
  // refused outright.
  EXPECT_FALSE(agent.SetDestination({NAN, 0, 0}));
}

TEST_F(NavTest, TwoAgentsPassingInACorridorDoNotOverlap) {
  ASSERT_TRUE(nav.Build({Rect(-10, -1.5f, 10, 1.5f)}, {}));  // three metres wide
  NavMeshAgent& a = Agent("A", {-8, 0, 0});
  NavMeshAgent& b = Agent("B", {8, 0, 0});
  // Both walk the same centre line head-on, so they must swerve: two bodies 1 m across fit side by
  // side in 3 m.
  a.SetDestination({8, 0, 0});
  b.SetDestination({-8, 0, 0});
  // Starts above any distance possible here, as the agents begin 16 m apart.
  float closest = 100;
  RunUntil(
      [&] {
        closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
        return Flat(a.transform().position(), {8, 0, 0}) < 0.1f && Flat(b.transform().position(), {-8, 0, 0}) < 0.1f;
      },
      20);
  EXPECT_GT(closest, 0.9f) << "two radii of 0.5, a little give allowed";
  EXPECT_LT(Flat(a.transform().position(), {8, 0, 0}), 0.1f);
  EXPECT_LT(Flat(b.transform().position(), {-8, 0, 0}), 0.1f);
}

TEST_F(NavTest, StoppedAgentHoldsAndGoesOnWhenResumed) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0, -8});
  agent.SetDestination({-5, 0, 8});
  Frames(30);
  agent.SetIsStopped(true);
  // One frame lets the stop take effect before the resting place is noted.
  Frames(1);
  const Vec3 held = agent.transform().position();
  Frames(60);
  EXPECT_LT(Flat(agent.transform().position(), held), 1e-3f) << "stops at once, no sliding on";
  EXPECT_LT(agent.velocity().Length(), 1e-4f);
  EXPECT_TRUE(agent.hasPath()) << "keeps its path";
  agent.SetIsStopped(false);
  RunUntil([&] { return Flat(agent.transform().position(), {-5, 0, 8}) < 0.05f; }, 10);
  EXPECT_LT(Flat(agent.transform().position(), {-5, 0, 8}), 0.05f);
}

TEST_F(NavTest, SpeedZeroHoldsLikeACrewmateBeforeADoor) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0, -8});
  // The walker renews the destination every frame, so speed 0 has to hold the agent even while it
  // keeps being sent on.
  agent.gameObject().AddComponent<Walker>(Vec3{-5, 0, 8});
  Frames(30);
  const float walkingSpeed = agent.speed();
  agent.SetSpeed(0);
  Frames(1);
  const Vec3 held = agent.transform().position();
  Frames(30);
  EXPECT_LT(Flat(agent.transform().position(), held), 1e-3f);
  agent.SetSpeed(walkingSpeed);
  Frames(30);
  // The same destination was being set throughout, so restoring the speed is enough to get it
  // walking again.
  EXPECT_GT(agent.transform().position().z, held.z + 1);
}

TEST_F(NavTest, WarpPlacesTheAgentAndForgetsItsPath) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0.3f, 0});
  agent.SetDestination({-5, 0, 8});
  // Gets the agent under way, so the warp has a path in use to drop.
  Frames(5);
  ASSERT_TRUE(agent.Warp({7, 0, -7}));
  EXPECT_NEAR(agent.transform().position().x, 7, 1e-3f);
  EXPECT_NEAR(agent.transform().position().z, -7, 1e-3f);
  // The warp asked for height 0, yet the agent keeps the 0.3 it stood at.
  EXPECT_FLOAT_EQ(agent.transform().position().y, 0.3f);
  EXPECT_FALSE(agent.hasPath());
  // A path left over from before the warp would pull the agent toward z = 8 during these frames.
  Frames(10);
  EXPECT_LT(Flat(agent.transform().position(), {7, 0, -7}), 0.05f) << "stands where it was put";
  // A warp into a wall lands beside it; far off the mesh it fails.
  ASSERT_TRUE(agent.Warp({0, 0, 0}));
  EXPECT_FALSE(InsideMiddleWall(agent.transform().position(), 0.3f));
  const Vec3 before = agent.transform().position();
  EXPECT_FALSE(agent.Warp({80, 0, 80}));
  // A failed warp changes nothing; the position is compared exactly.
  EXPECT_EQ(agent.transform().position(), before);
  // From the new place it walks again.
  agent.SetDestination({-8, 0, -8});
  RunUntil([&] { return Flat(agent.transform().position(), {-8, 0, -8}) < 0.05f; }, 15);
  EXPECT_LT(Flat(agent.transform().position(), {-8, 0, -8}), 0.05f);
}

TEST_F(NavTest, DisabledAgentStopsAndCanBeEnabledAgain) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0, -8});
  agent.SetDestination({-5, 0, 8});
  Frames(20);
  agent.SetEnabled(false);
  const Vec3 held = agent.transform().position();
  Frames(60);
  // Exact equality: once disabled, nothing may move the transform, not even by rounding.
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_FALSE(agent.hasPath());
  // A disabled agent leaves the system's count, and enabling it adds it again.
  EXPECT_EQ(nav.agentCount(), 0);
  EXPECT_FALSE(agent.SetDestination({-5, 0, 8})) << "not while disabled";
  agent.SetEnabled(true);
  EXPECT_EQ(nav.agentCount(), 1);
  // Enabling does not bring the old path back; game code has to set the destination again.
  EXPECT_FALSE(agent.hasPath()) << "forgot its path";
  Frames(10);
  EXPECT_LT(Flat(agent.transform().position(), held), 1e-3f);
  agent.SetDestination({-5, 0, 8});
  RunUntil([&] { return Flat(agent.transform().position(), {-5, 0, 8}) < 0.05f; }, 10);
  EXPECT_LT(Flat(agent.transform().position(), {-5, 0, 8}), 0.05f);
  // Deactivating the object works the same way.
  agent.gameObject().SetActive(false);
  EXPECT_EQ(nav.agentCount(), 0);
}

TEST_F(NavTest, DestinationSetBeforeTheMeshIsWalkedOnceBuilt) {
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0, -8});
  // Accepted with no mesh to check it against: the destination is kept and stays pending until
  // there is one.
  EXPECT_TRUE(agent.SetDestination({-5, 0, 8}));
  EXPECT_TRUE(agent.pathPending());
  Frames(5);
  EXPECT_EQ(agent.transform().position(), (Vec3{-5, 0, -8}));
  ASSERT_TRUE(BuildRoom());
  RunUntil([&] { return Flat(agent.transform().position(), {-5, 0, 8}) < 0.05f; }, 10);
  EXPECT_LT(Flat(agent.transform().position(), {-5, 0, 8}), 0.05f);
}

TEST_F(NavTest, StoppingDistanceHaltsShortOfTheGoal) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0, -8});
  agent.SetStoppingDistance(2);
  agent.SetDestination({-5, 0, 8});
  // The goal itself is not reached here, so the test runs a fixed number of frames, ample for the
  // walk.
  Frames(400);
  const float left = Flat(agent.transform().position(), {-5, 0, 8});
  // Braking may carry the agent inside the 2 m, but by no more than 0.8 m.
  EXPECT_GT(left, 1.2f);
  EXPECT_LT(left, 2.05f);
  EXPECT_LT(agent.velocity().Length(), 1e-3f);
}

TEST_F(NavTest, GameCodeMovingTheTransformMovesTheAgent) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0, -8});
  agent.gameObject().AddComponent<Walker>(Vec3{-5, 0, 8});
  Frames(10);
  // Game code writes the transform directly instead of calling Warp; the agent must take over the
  // new place, not drag the transform back to its own.
  agent.transform().SetPosition({5, 0, -8});  // a jump across the wall
  Frames(1);
  EXPECT_GT(agent.transform().position().x, 4.5f) << "the agent went with its transform";
  // The walker still asks for the far side, so the agent now has to come back round the wall.
  RunUntil([&] { return Flat(agent.transform().position(), {-5, 0, 8}) < 0.05f; }, 15);
  EXPECT_LT(Flat(agent.transform().position(), {-5, 0, 8}), 0.05f) << "and kept its destination";
}

TEST_F(NavTest, AgentsBuiltBeforeTheSystemJoinLater) {
  // Declared before the world, so the system is destroyed after it and outlives the agent in it.
  NavigationSystem late;
  World other;
  GameObject& o = other.CreateObject("Crewmate");
  o.transform().SetPosition({-5, 0, -8});
  NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
  // The agent already exists when the system is added; the count after the first step shows it was
  // found.
  other.AddSystem(late);
  ASSERT_TRUE(late.Build({Rect(-10, -10, 10, 10)}, {}));
  other.Step(1.0f / 60);
  EXPECT_EQ(late.agentCount(), 1);
  EXPECT_TRUE(agent.SetDestination({-5, 0, 8}));
  for (int i = 0; i < 60; ++i) other.Step(1.0f / 60);
  // Sixty steps of 1/60 s make one second, in which it must cover more than 2 m from z = -8.
  EXPECT_GT(o.transform().position().z, -6);
}

TEST_F(NavTest, AgentFarFromTheMeshWaitsAndWarnsOnce) {
  ASSERT_TRUE(BuildRoom());
  LogCapture log;
  NavMeshAgent& agent = Agent("Lost", {50, 0, 50});
  Frames(10);
  // Ten frames off the mesh give one warning, not ten.
  EXPECT_EQ(log.Count("Navigation agent Lost is not near the navigation mesh"), 1);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({0, 0, 8}));
  // Off the mesh the destination is kept waiting rather than refused.
  EXPECT_TRUE(agent.pathPending());
  ASSERT_TRUE(agent.Warp({-5, 0, 8}));
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavTest, KinematicBodyFollowsTheAgent) {
  // Local to this test: the agent goes and the physics leaves the world
  // before the physics itself is destroyed.
  PhysicsSystem physics;
  world.AddSystem(physics);
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& agent = Agent("Crewmate", {-5, 0, -8});
  agent.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
  agent.gameObject().AddComponent<SphereCollider>(0.4f);
  agent.SetDestination({-5, 0, 8});
  Frames(120);
  // The ray runs along x at the agent's present z, from x = -9 to x = 1. It meets the sphere only
  // if the collider moved along with the walking agent.
  const auto hit = physics.Raycast({-9, 0, agent.transform().position().z}, {1, 0, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &agent.gameObject());
  world.Destroy(agent.gameObject());
  Frames(1);
  world.RemoveSystem(physics);
}

TEST_F(NavTest, CreepingDestinationIsFollowedWithoutReplanning) {
  ASSERT_TRUE(BuildRoom());
  NavMeshAgent& pet = Agent("Pet", {-8, 0, -8});
  Vec3 owner{-6, 0, -8};
  pet.SetDestination(owner);
  // Lets the first plan finish, so the count below starts from a settled path.
  Frames(2);
  int pendingFrames = 0;
  for (int i = 0; i < 300; ++i) {  // the owner strolls 6 m along z at 1.2 m/s
    owner.z += 0.02f;
    pet.SetDestination(owner);
    // Read between setting the destination and the step: a plan made in the next frame would no
    // longer show as pending after it.
    pendingFrames += pet.pathPending() ? 1 : 0;
    world.Step(1.0f / 60);
  }
  EXPECT_EQ(pendingFrames, 0) << "the path's end moved, no new plan";
  RunUntil([&] { return Flat(pet.transform().position(), owner) < 0.05f; }, 5);
  EXPECT_LT(Flat(pet.transform().position(), owner), 0.05f);
}
