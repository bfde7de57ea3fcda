#pragma once
// Shared scene pieces for the physics tests: a world with physics, walls,
// zones, movers, and a component that writes down every contact it hears.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace physics_test {

using namespace eng;

// A component the test put there itself.
template <class T>
T& Get(const GameObject& o) {
  T* t = o.GetComponent<T>();
  if (!t) {
    ADD_FAILURE() << o.name() << " lacks a component the test added";
    std::abort();
  }
  return *t;
}

// Writes "TriggerEnter Door" and the like, one line per callback.
struct ContactLog : Component {
  std::vector<std::string> lines;
  std::vector<Collision> collisions;  // pointers inside are only for the callback; keep the values
  void Add(const char* what, const std::string& name) { lines.push_back(std::string(what) + " " + name); }
  void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other.gameObject().name()); }
  void OnTriggerStay(Collider& other) override { Add("TriggerStay", other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { Add("TriggerExit", other.gameObject().name()); }
  void OnCollisionEnter(const Collision& c) override {
    Add("CollisionEnter", c.gameObject->name());
    collisions.push_back(c);
  }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.gameObject->name()); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject->name()); }

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  // The lines with the Stay lines left out: the order of begin and end.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find("Stay") == std::string::npos) out.push_back(l);
    return out;
  }
};

// Drives its body at a fixed velocity every physics step, as the game's
// characters do.
struct Driver : Component {
  Vec3 velocity;
  explicit Driver(Vec3 v) : velocity(v) {}
  void FixedUpdate() override { Get<Rigidbody>(gameObject()).SetVelocity(velocity); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { world.AddSystem(physics); }

  GameObject& Wall(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>(size);
    return o;
  }
  GameObject& Zone(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& o = Wall(name, at, size);
    o.GetComponent<BoxCollider>()->SetIsTrigger(true);
    o.AddComponent<ContactLog>();
    return o;
  }
  // A round character with a dynamic body, driven at `velocity`.
  GameObject& Mover(const std::string& name, Vec3 at, Vec3 velocity, float radius = 0.5f) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody>();
    o.AddComponent<SphereCollider>(radius);
    o.AddComponent<ContactLog>();
    o.AddComponent<Driver>(velocity);
    return o;
  }
  static ContactLog& LogOf(const GameObject& o) { return Get<ContactLog>(o); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }

  // Declared first: the world goes before its physics.
  PhysicsSystem physics;
  World world;
};

}  // namespace physics_test
