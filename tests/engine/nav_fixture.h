#pragma once
// A small level for the navigation tests: a 20 x 20 m room with one long
// wall down the middle, agents that walk it, and helpers to run frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"

namespace nav_test {

using namespace eng;

inline NavPolygon Rect(float x0, float z0, float x1, float z1, float y = 0) {
  return {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
}

// The wall runs along z from -6 to 6 at x = 0, one metre thick.
inline const NavObstacle kMiddleWall{{0, 1, 0}, {1, 2, 12}};

class NavTest : public ::testing::Test {
 protected:
  NavTest() { world.AddSystem(nav); }

  bool BuildRoom() { return nav.Build({Rect(-10, -10, 10, 10)}, {kMiddleWall}); }

  NavMeshAgent& Agent(const std::string& name, Vec3 at) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    return o.AddComponent<NavMeshAgent>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60);
  }
  // Runs frames until `done` or the time runs out; returns the seconds taken.
  template <class Done>
  float RunUntil(Done done, float seconds) {
    float t = 0;
    while (t < seconds && !done()) {
      world.Step(1.0f / 60);
      t += 1.0f / 60;
    }
    return t;
  }
  static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  // Declared first: the world goes before its navigation.
  NavigationSystem nav;
  World world;
};

// The same room as a plain value, for tests that run two or more of them
// through the same events (one with a shortcut of the navigation, one
// without) and compare every agent's walk frame by frame.
struct Room {
  NavigationSystem nav;
  World world;
  std::vector<NavMeshAgent*> agents;
  float agentAcceleration = 0;  // 0: the agents' own

  Room() {
    world.AddSystem(nav);
    EXPECT_TRUE(nav.Build({Rect(-10, -10, 10, 10)}, {kMiddleWall}));
  }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  // A crewmate-like agent (walks through others) or one that steers round them.
  NavMeshAgent& Add(const std::string& name, Vec3 at, bool avoidance) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
    a.SetAvoidance(avoidance);
    a.SetRadius(0.3f);
    if (agentAcceleration > 0) a.SetAcceleration(agentAcceleration);
    agents.push_back(&a);
    return a;
  }
};

// Something done to every room at a frame.
struct Event {
  int frame;
  const char* what;
  std::function<void(Room&)> act;
};

// Does to every room, in turn, what the events hold for this frame; `next`
// is the first event not done yet.
inline void ApplyEvents(const std::vector<Event>& events, int frame, std::size_t& next,
                        std::initializer_list<Room*> rooms) {
  for (; next < events.size() && events[next].frame == frame; ++next)
    for (Room* r : rooms) events[next].act(*r);
}

inline bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace nav_test
