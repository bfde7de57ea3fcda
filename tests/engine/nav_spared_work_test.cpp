// The crowd leaves out the walls it would gather round agents that steer
// round nobody. Two identical rooms, one where the crowd does all its work:
// after every frame every agent of the two keeps the same walk to the bit
// (corridor, corners, velocities, timers, neighbours), while crewmate-like
// agents walk along walls and past others, are sent on, warped, stopped, and
// one of them starts steering round others halfway (it must then steer
// round the walls it would have gathered, not round none or older ones).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nav_fixture.h"

namespace {

using namespace nav_test;

// Both rooms through the same events and frames, every agent's walk compared after each.
void ExpectSameWalks(const std::vector<Event>& events, int frames, const std::function<void(Room&)>& setUp) {
  Room spared, whole;
  whole.nav.SetSpareUnreadWork(false);
  spared.agentAcceleration = whole.agentAcceleration = 20;
  setUp(spared);
  setUp(whole);
  std::size_t next = 0;
  for (int frame = 0; frame < frames; ++frame) {
    ApplyEvents(events, frame, next, {&spared, &whole});
    const float dt = frame % 97 == 0 ? 0.25f : 1.0f / 60;
    spared.world.Step(dt);
    whole.world.Step(dt);
    for (std::size_t i = 0; i < spared.agents.size(); ++i) {
      const NavMeshAgent& a = *spared.agents[i];
      const NavMeshAgent& b = *whole.agents[i];
      ASSERT_FALSE(spared.nav.WalkBits(a).empty());
      ASSERT_EQ(spared.nav.WalkBits(a), whole.nav.WalkBits(b))
          << a.gameObject().name() << " parted at frame " << frame << " after "
          << (next ? events[next - 1].what : "the start") << ": (" << a.transform().position().x << ", "
          << a.transform().position().z << ") against (" << b.transform().position().x << ", "
          << b.transform().position().z << ")";
      ASSERT_EQ(a.transform().rotation(), b.transform().rotation()) << frame;
    }
  }
}

TEST(NavSparedWork, EveryAgentWalksAsWhenTheCrowdDoesAllItsWork) {
  const std::vector<Event> events = {
      {150, "hugger sent back round the wall",
       [](Room& r) {
         r.agents[0]->SetDestination({6, 0, -9});
       }},
      {260, "crosser warped",
       [](Room& r) {
         r.agents[1]->Warp({-8, 0, -8});
       }},
      {262, "and sent across",
       [](Room& r) {
         r.agents[1]->SetDestination({8, 0, 8});
       }},
      {400, "crosser stopped", [](Room& r) { r.agents[1]->SetIsStopped(true); }},
      {470, "and resumed", [](Room& r) { r.agents[1]->SetIsStopped(false); }},
      {520, "hugger moved by hand",
       [](Room& r) {
         r.agents[0]->transform().SetPosition({5.5f, 0, -8.5f});
       }},
      {600, "pacer given its path again", [](Room& r) { r.agents[2]->ResetPath(); }},
      {602, "and sent on",
       [](Room& r) {
         r.agents[2]->SetDestination({-9, 0, 9});
       }},
  };
  ExpectSameWalks(events, 900, [](Room& r) {
    r.Add("Hugger", {-3, 0, -9}, false).SetDestination({3, 0, 9});  // round the wall's end, close by it
    r.Add("Crosser", {9, 0, 9}, false).SetDestination({-9, 0, -9});
    r.Add("Pacer", {-9, 0, 0}, false).SetDestination({9, 0, 0});
    r.Add("Avoider", {9, 0, -2}, true).SetDestination({-9, 0, 2});
    r.Add("Idle", {-8, 0, 6}, false);
  });
}

// A crewmate that starts steering round others on its way steers round the
// walls next to it at once; it meets an agent coming the other way there.
TEST(NavSparedWork, AnAgentThatStartsSteeringSeesTheWallsItWouldHaveGathered) {
  for (const int turnAt : {40, 95, 180, 301}) {
    SCOPED_TRACE("avoidance from frame " + std::to_string(turnAt));
    const std::vector<Event> events = {
        {turnAt, "the crewmate steers round others", [](Room& r) { r.agents[0]->SetAvoidance(true); }},
    };
    ExpectSameWalks(events, 500, [](Room& r) {
      r.Add("Crewmate", {-0.8f, 0, -9}, false).SetDestination({-0.8f, 0, 9});  // along the wall
      r.Add("Oncoming", {-0.9f, 0, 9}, true).SetDestination({-0.9f, 0, -9});
    });
  }
}

}  // namespace
