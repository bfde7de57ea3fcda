// Agents standing still sit out the crowd's update. Two identical rooms, one
// with every agent taking part in every update: each frame, every agent of
// the two stands on the same spot to the bit and faces the same way, while
// agents arrive and rest, are sent on, stopped and resumed, slowed to
// nothing, moved by hand, and walked past and onto by others; and keeps the
// same walk (corridor, corners, velocities, timers) to the bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nav_fixture.h"

namespace {

using namespace nav_test;

TEST(NavStillAgents, EveryFrameEqualsTheCrowdWithEveryAgentTakingPart) {
  Room skipping, whole;
  whole.nav.SetSkipStillAgents(false);
  for (Room* r : {&skipping, &whole}) {
    r->Add("Resting", {-5, 0, -5}, false).SetDestination({-5, 0, 5});
    r->Add("Sharer", {-8, 0, 8}, false);  // later sent onto Resting's spot
    r->Add("Passer", {-9, 0, 3}, true);   // steers round, walks past Resting
    r->Add("Held", {5, 0, -5}, true).SetStoppingDistance(0.5f);
    r->Add("Long", {6, 0, 6}, false).SetDestination({-6, 0, 6});  // round the wall
    r->agents[3]->SetDestination({5, 0, 5});
    r->Add("Idle", {7, 0, -8}, true).SetDestination({7, 0, -7});  // steers round, rests with nobody near
    r->Add("Walker", {9.5f, 0, 2}, false);                        // later walks right past Idle
  }
  const std::vector<Event> events = {
      {200, "walker passes the idle agent",
       [](Room& r) {
         r.agents[6]->SetDestination({5, 0, -9.5f});
       }},
      {240, "passer walks by the resting agent",
       [](Room& r) {
         r.agents[2]->SetDestination({-1, 0, 7});
       }},
      {420, "sharer sent to the resting agent's spot",
       [](Room& r) {
         r.agents[1]->SetDestination({-5, 0, 5});
       }},
      {700, "resting agent sent on",
       [](Room& r) {
         r.agents[0]->SetDestination({-5, 0, -8});
       }},
      {760, "resting agent stopped on the way", [](Room& r) { r.agents[0]->SetIsStopped(true); }},
      {900, "and resumed", [](Room& r) { r.agents[0]->SetIsStopped(false); }},
      {1000, "resting long walker sent a step on",
       [](Room& r) {
         r.agents[4]->SetDestination({-6.5f, 0, 6});
       }},
      {1100, "held agent given no speed", [](Room& r) { r.agents[3]->SetSpeed(0); }},
      {1150, "resting long walker sent back",
       [](Room& r) {
         r.agents[4]->SetDestination({6, 0, 6});
       }},
      {1200, "held agent moved by hand",
       [](Room& r) {
         r.agents[3]->transform().SetPosition({5.4f, 0, 4.6f});
       }},
      {1300, "and its speed given back", [](Room& r) { r.agents[3]->SetSpeed(3.5f); }},
      {1400, "held agent sent across",
       [](Room& r) {
         r.agents[3]->SetDestination({-5, 0, -8});
       }},
      {1500, "resting agent warped",
       [](Room& r) {
         r.agents[0]->Warp({-7, 0, -7});
       }},
      {1560, "and sent back",
       [](Room& r) {
         r.agents[0]->SetDestination({-5, 0, 5});
       }},
  };
  std::size_t next = 0;
  for (int frame = 0; frame < 1900; ++frame) {
    ApplyEvents(events, frame, next, {&skipping, &whole});
    // A long frame now and then is walked in pieces.
    const float dt = frame % 97 == 0 ? 0.25f : 1.0f / 60;
    skipping.world.Step(dt);
    whole.world.Step(dt);
    for (std::size_t i = 0; i < skipping.agents.size(); ++i) {
      const Transform& a = skipping.agents[i]->transform();
      const Transform& b = whole.agents[i]->transform();
      ASSERT_TRUE(SameBits(a.position(), b.position()) && a.rotation() == b.rotation())
          << a.gameObject().name() << " parted at frame " << frame << " after "
          << (next ? events[next - 1].what : "the start") << ": (" << a.position().x << ", " << a.position().z
          << ") against (" << b.position().x << ", " << b.position().z << ")";
      ASSERT_EQ(skipping.agents[i]->remainingDistance(), whole.agents[i]->remainingDistance()) << frame;
      ASSERT_EQ(skipping.agents[i]->hasPath(), whole.agents[i]->hasPath()) << frame;
      ASSERT_EQ(skipping.nav.WalkBits(*skipping.agents[i]), whole.nav.WalkBits(*whole.agents[i]))
          << a.gameObject().name() << "'s walk parted at frame " << frame << " after "
          << (next ? events[next - 1].what : "the start");
    }
  }
  const Vec3 end = skipping.agents[0]->transform().position();
  EXPECT_LT(std::hypot(end.x + 5, end.z - 5), 0.3f) << "the walk ended where sent";
}

}  // namespace
