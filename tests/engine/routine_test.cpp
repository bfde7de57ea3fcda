/*
 * Checks when coroutines and delayed calls resume and what ends them, by stepping a World by hand
 * and reading what a component recorded. Runner's routines push a word at the points where they
 * run on, so the list shows how far a routine has come after a given step. Simulated time moves by
 * the seconds passed in, so a test can name the exact step at which a wait must end. Other tests
 * stop a routine or remove its owner and step on, to show that nothing more happens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace eng;

namespace {

struct Runner : Component {
  std::vector<std::string> steps;

  Routine Waits() {
    steps.push_back("begin");
    co_await WaitForSeconds{0.1};
    steps.push_back("after 0.1 s");
    co_await NextFrame{};
    steps.push_back("next frame");
    co_await EndOfFrame{};
    steps.push_back("end of frame");
  }
  Routine Child() {
    steps.push_back("child begin");
    co_await NextFrame{};
    steps.push_back("child end");
  }
  Routine Parent() {
    co_await Child();
    steps.push_back("parent after child");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame{};
    }
  }
};

}  // namespace

TEST(Routines, WaitsResumeAtTheRightMoments) {
  World world;
  auto& r = world.CreateObject("r").AddComponent<Runner>();
  r.StartCoroutine(r.Waits());
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
  for (int i = 0; i < 4; ++i) world.Step(0.02f);  // 0.08 s
  EXPECT_EQ(r.steps.size(), 1u);
  world.Step(0.02f);  // 0.10 s
  EXPECT_EQ(r.steps.back(), "after 0.1 s");
  // Calling the two halves of the frame apart lets the test look between them: the routine has
  // passed NextFrame but still waits for the end of the frame.
  world.BeginFrame(0.02f);
  EXPECT_EQ(r.steps.back(), "next frame");
  world.EndOfFrame();
  EXPECT_EQ(r.steps.back(), "end of frame");
}

TEST(Routines, ChildRunsToItsEndBeforeParentGoesOn) {
  World world;
  auto& r = world.CreateObject("r").AddComponent<Runner>();
  r.StartCoroutine(r.Parent());
  // The child's first part runs inside StartCoroutine, because Parent awaits it straight away.
  EXPECT_EQ(r.steps, (std::vector<std::string>{"child begin"}));
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"child begin", "child end", "parent after child"}));
}

TEST(Routines, EndWithOwnerStopAndDeactivation) {
  World world;
  GameObject& o = world.CreateObject("r");
  auto& r = o.AddComponent<Runner>();
  RoutineId id = r.StartCoroutine(r.Forever());
  world.Step(0.02f);
  // One tick came inside StartCoroutine and one in the step.
  EXPECT_EQ(r.steps.size(), 2u);
  EXPECT_TRUE(world.RoutineRunning(id));
  r.StopCoroutine(id);
  world.Step(0.02f);
  EXPECT_EQ(r.steps.size(), 2u);
  EXPECT_FALSE(world.RoutineRunning(id));

  r.StartCoroutine(r.Forever());
  o.SetActive(false);
  world.Step(0.02f);
  o.SetActive(true);
  world.Step(0.02f);
  // The restart added the third tick at once; activating the object again does not revive the
  // routine.
  EXPECT_EQ(r.steps.size(), 3u) << "deactivating the object ends its routines";

  r.StartCoroutine(r.Forever());
  world.Destroy(o);
  // r is a component of o, so neither may be read after this step.
  world.Step(0.02f);  // last frame of the object
  world.Step(0.02f);  // must not touch the destroyed owner
  SUCCEED();
}

TEST(Routines, StartedOnAnotherComponent) {
  // A routine defined by one component can be owned by another; it ends when
  // that owner goes.
  World world;
  auto& definer = world.CreateObject("definer").AddComponent<Runner>();
  GameObject& ownerObject = world.CreateObject("owner");
  auto& owner = ownerObject.AddComponent<Runner>();
  // The routine runs with definer as its "this", so ticks land in definer.steps while owner
  // decides how long it lives.
  owner.StartCoroutine(definer.Forever());
  world.Step(0.02f);
  EXPECT_EQ(definer.steps.size(), 2u);
  world.Destroy(ownerObject);
  world.Step(0.02f);
  world.Step(0.02f);
  // The owner's last frame still gives tick 3; the step after it adds none.
  EXPECT_EQ(definer.steps.size(), 3u);
}

TEST(DelayedCalls, FireByNameAfterDelayAndCanBeCancelled) {
  World world;
  struct Caller : Component {
    int wins = 0, repeats = 0;
    Caller() {
      BindMessage("winDelay", [this] { ++wins; });
      BindMessage("tick", [this] { ++repeats; });
    }
  };
  GameObject& o = world.CreateObject("o");
  auto& c = o.AddComponent<Caller>();
  c.Invoke("winDelay", 3.0f);
  EXPECT_TRUE(c.IsInvoking("winDelay"));
  // 149 steps make 2.98 s; the 150th reaches 3 s and fires the call.
  for (int i = 0; i < 149; ++i) world.Step(0.02f);
  EXPECT_EQ(c.wins, 0);
  world.Step(0.02f);
  EXPECT_EQ(c.wins, 1);
  EXPECT_FALSE(c.IsInvoking("winDelay"));

  c.Invoke("tick", 0.1f, 0.1f);
  for (int i = 0; i < 15; ++i) world.Step(0.02f);
  // 15 steps make 0.3 s, with calls at 0.1, 0.2 and 0.3 s.
  EXPECT_EQ(c.repeats, 3);
  c.CancelInvoke("tick");
  for (int i = 0; i < 15; ++i) world.Step(0.02f);
  EXPECT_EQ(c.repeats, 3);

  c.Invoke("winDelay", 0.1f);
  world.Destroy(o);
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  SUCCEED() << "a delayed call on a destroyed component is dropped";
}
