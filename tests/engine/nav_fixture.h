#pragma once
// A small level for the navigation tests: a 20 x 20 m room with one long
// wall down the middle, agents that walk it, and helpers to run frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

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

}  // namespace nav_test
