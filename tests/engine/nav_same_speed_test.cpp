// A walker sets its speed every frame, mostly to the speed it already has.
// Two identical rooms: in one every agent is given its own speed again each
// frame, in the other its params are sent to the crowd in full each frame.
// Each frame, every agent of the two stands on the same spot to the bit and
// keeps the same walk (corridor, corners, velocities, timers), while agents
// walk, are held at their stopping distance, stopped and resumed, slowed,
// given no speed and their speed back, moved by hand and warped.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "nav_fixture.h"

namespace {

using namespace nav_test;

TEST(NavSameSpeed, GivingTheSameSpeedAgainWalksAsSendingEveryParam) {
  Room same, sent;
  for (Room* r : {&same, &sent}) {
    r->Add("Walker", {-5, 0, -5}, false).SetDestination({-5, 0, 5});
    r->Add("Round", {6, 0, 6}, true).SetDestination({-6, 0, 6});  // round the wall, steering
    r->Add("Held", {5, 0, -5}, true).SetStoppingDistance(0.5f);
    r->agents[2]->SetDestination({5, 0, 5});
    r->Add("Crosser", {-8, 0, 0}, true).SetDestination({8, 0, -8});
  }
  const std::vector<Event> events = {
      {60, "walker slowed", [](Room& r) { r.agents[0]->SetSpeed(1.5f); }},
      {150, "crosser stopped", [](Room& r) { r.agents[3]->SetIsStopped(true); }},
      {200, "and resumed", [](Room& r) { r.agents[3]->SetIsStopped(false); }},
      {260, "walker given its speed back", [](Room& r) { r.agents[0]->SetSpeed(3.5f); }},
      {400, "held agent given no speed", [](Room& r) { r.agents[2]->SetSpeed(0); }},
      {430, "and sent across",
       [](Room& r) {
         r.agents[2]->SetDestination({-5, 0, -8});
       }},
      {470, "and its speed given back", [](Room& r) { r.agents[2]->SetSpeed(4); }},
      {520, "round walker moved by hand",
       [](Room& r) {
         r.agents[1]->transform().SetPosition({-2, 0, 7});
       }},
      {600, "walker warped and sent back",
       [](Room& r) {
         r.agents[0]->Warp({-7, 0, -7});
         r.agents[0]->SetDestination({-5, 0, 5});
       }},
      {640, "walker sped up a little", [](Room& r) { r.agents[0]->SetSpeed(3.6f); }},
  };
  std::size_t next = 0;
  for (int frame = 0; frame < 900; ++frame) {
    ApplyEvents(events, frame, next, {&same, &sent});
    for (std::size_t i = 0; i < same.agents.size(); ++i) {
      same.agents[i]->SetSpeed(same.agents[i]->speed());
      sent.agents[i]->SetAcceleration(sent.agents[i]->acceleration());  // sends every param
    }
    const float dt = frame % 97 == 0 ? 0.25f : 1.0f / 60;
    same.world.Step(dt);
    sent.world.Step(dt);
    for (std::size_t i = 0; i < same.agents.size(); ++i) {
      const Transform& a = same.agents[i]->transform();
      const Transform& b = sent.agents[i]->transform();
      ASSERT_TRUE(SameBits(a.position(), b.position()) && a.rotation() == b.rotation())
          << a.gameObject().name() << " parted at frame " << frame << " after "
          << (next ? events[next - 1].what : "the start");
      ASSERT_EQ(same.nav.WalkBits(*same.agents[i]), sent.nav.WalkBits(*sent.agents[i]))
          << a.gameObject().name() << "'s walk parted at frame " << frame << " after "
          << (next ? events[next - 1].what : "the start");
    }
  }
}

}  // namespace
