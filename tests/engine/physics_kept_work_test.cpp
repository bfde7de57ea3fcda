// The physics keeps work whose answer cannot have changed (see the table atop
// its internal header): a settled kinematic body that stands still sleeps
// through the step, a collider's chain of transforms and the trigger pairs
// of colliders that stood still are kept, and a collider looks for no static
// partner when no static collider is on a layer it meets. The scenes here are
// the ways those answers can change; in a build that checks kept values
// (STOWAWAY_VERIFY_CACHES, the test command's) each is worked out afresh
// beside the kept one every step, and a difference stops the run naming it.
// Every step must also give the same account as the same scene stepped again.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using namespace physics_test;

// One scripted world: Run calls build once on a fresh world, then act just before each step, so a
// change made at step i is already seen by the physics in step i. Both functions must be set,
// since they are called without a check. A scene is run twice, so its functions keep no state of
// their own; they look objects up by name and decide by the step number alone.
struct Scene {
  const char* name;
  std::function<void(World&, PhysicsSystem&)> build;
  // Game code between steps; `step` counts from 0.
  std::function<void(World&, PhysicsSystem&, int step)> act;
  int steps = 120;
};

GameObject& Named(World& w, const std::string& name) {
  GameObject* o = w.Find(name);
  if (!o) {
    // ADD_FAILURE only records the failure and goes on, and there is no object to return a
    // reference to, so the run has to stop here.
    ADD_FAILURE() << name << " is not in the scene";
    std::abort();
  }
  return *o;
}

// The box gets no Rigidbody, which makes it static. Its own ContactLog puts its side of every
// contact into the trace too.
GameObject& StaticBox(World& w, const std::string& name, Vec3 at, Vec3 size, bool trigger) {
  GameObject& o = w.CreateObject(name);
  o.transform().SetPosition(at);
  o.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
  o.AddComponent<ContactLog>();
  return o;
}

// A crewmate as the levels make it: kinematic, a small solid sphere, a radar
// trigger on a child on a layer of its own.
GameObject& Crewmate(World& w, const std::string& name, Vec3 at, int layer = 0, int radarLayer = 0) {
  GameObject& o = w.CreateObject(name);
  o.SetLayer(layer);
  o.transform().SetPosition(at);
  o.AddComponent<SphereCollider>(0.4f);
  o.AddComponent<Rigidbody>().SetIsKinematic(true);
  o.AddComponent<ContactLog>();
  // The radar hangs under the crewmate's transform, so walking or teleporting the crewmate carries
  // it along.
  GameObject& r = w.CreateObject(name + "Radar", &o.transform());
  r.SetLayer(radarLayer);
  r.AddComponent<SphereCollider>(2.0f).SetIsTrigger(true);
  r.AddComponent<ContactLog>();
  return o;
}

// The Driver sets this velocity afresh every physics step, so {0, 0, 0} means a crate that is
// brought to rest again after a push, not one that slides on.
GameObject& Crate(World& w, const std::string& name, Vec3 at, Vec3 velocity) {
  GameObject& o = w.CreateObject(name);
  o.transform().SetPosition(at);
  o.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
  o.AddComponent<SphereCollider>(0.5f);
  o.AddComponent<ContactLog>();
  o.AddComponent<Driver>(velocity);
  return o;
}

void Walk(World& w, const std::string& name, Vec3 by) {
  Transform& t = Named(w, name).transform();
  t.SetPosition(t.position() + by);
}

// Hex notation writes a float exactly, so values that differ only in the last bit give different
// text, where a rounded decimal could hide the difference. Zero and minus zero differ as well. The
// longest finite float takes 16 characters, well within the buffer.
std::string Bits(float f) {
  char s[32];
  std::snprintf(s, sizeof s, "%a", static_cast<double>(f));
  return s;
}

// Everything the physics shows the game after a step.
std::string Trace(const World& w) {
  std::string out;
  for (const auto& o : w.objects()) {
    out += o->name() + " " + Bits(o->transform().position().x) + " " + Bits(o->transform().position().z) + " " +
           Bits(o->transform().rotation().Yaw());
    if (const Collider* c = o->GetComponent<Collider>()) {
      // A collider without a footprint adds nothing, so a footprint that appears or vanishes in
      // one run alone also shows as a difference.
      if (const auto box = c->footprintBounds())
        out += " [" + Bits(box->lower.x) + " " + Bits(box->lower.y) + " " + Bits(box->upper.x) + " " +
               Bits(box->upper.y) + "]";
    }
    if (ContactLog* log = o->GetComponent<ContactLog>()) {
      for (const std::string& l : log->lines) out += " " + l;
      // Only point and normal are read: the pointers in a stored Collision are good only during
      // its callback.
      for (const Collision& c : log->collisions)
        out += " at " + Bits(c.point.x) + " " + Bits(c.point.z) + " n " + Bits(c.normal.x) + " " + Bits(c.normal.z);
      // Emptying the logs keeps each string to the events of its own step, so a mismatch is
      // reported at the step where it arose. It also means a second call after the same step would
      // show no contacts.
      log->lines.clear();
      log->collisions.clear();
    }
    out += "\n";
  }
  return out;
}

// Both the physics and the world are new on each call, so nothing kept in one run can reach the
// next. The result holds one trace per step, in step order.
std::vector<std::string> Run(const Scene& s) {
  PhysicsSystem physics;  // outlives its world
  World world;
  world.AddSystem(physics);
  s.build(world, physics);
  std::vector<std::string> steps;
  for (int i = 0; i < s.steps; ++i) {
    s.act(world, physics, i);
    world.Step(0.02f);
    steps.push_back(Trace(world));
  }
  return steps;
}

// Kept values that depend on what came before (a pair kept from the last
// step, a chain kept from the first sync) must not make a second run differ.
void ExpectSame(const Scene& s) {
  // The two runs are compared with each other, not with expected positions, so a scene needs no
  // worked-out result. A failed ASSERT leaves only this function: later steps of the scene are
  // skipped, as they would mostly repeat the first difference, while the caller's loop goes on to
  // the next scene.
  SCOPED_TRACE(s.name);
  const std::vector<std::string> first = Run(s);
  const std::vector<std::string> again = Run(s);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], again[i]) << "after step " << i;
}

TEST(PhysicsKeptWork, StillKinematicBodiesSleepWithoutChangingAnything) {
  const std::vector<Scene> scenes = {
      {"a crate pushed against a wall and two still crewmates, one made before it and one after",
       [](World& w, PhysicsSystem&) {
         // The two spheres of radius 0.4 at z 0.45 and -0.45 leave a gap of 0.1 m, so the crate, 1
         // m across, cannot slip between them and presses on bodies made both before and after it.
         Crewmate(w, "Older", {3.0f, 0, 0.45f});
         Crate(w, "Crate", {0, 0, 0}, {2, 0, 0.3f});
         Crewmate(w, "Newer", {3.0f, 0, -0.45f});
         StaticBox(w, "Wall", {3.6f, 0, 0}, {0.4f, 1, 4}, false);
       },
       [](World&, PhysicsSystem&, int) {}},
      {"a crate driven into the corner of a wall and a still crewmate made after it",
       [](World& w, PhysicsSystem&) {
         Crate(w, "Crate", {0, 0, 0}, {2, 0, 1.5f});
         Crewmate(w, "Newer", {1.7f, 0, 1.0f});
         // The wall's face is at z = 2.3 and the crewmate's sphere ends at z = 1.4. That leaves
         // 0.9 m for a crate 1 m across, so it cannot pass between them.
         StaticBox(w, "Wall", {0, 0, 2.5f}, {6, 1, 0.4f}, false);
       },
       [](World&, PhysicsSystem&, int) {}},
      {"crewmates that walk, stop and walk on, pushing a crate on the way",
       [](World& w, PhysicsSystem&) {
         Crate(w, "Crate", {2, 0, 0.2f}, {0, 0, 0});
         Crewmate(w, "A", {0, 0, 0});
         Crewmate(w, "B", {0, 0, 3});
       },
       [](World& w, PhysicsSystem&, int i) {
         // A goes 1.5 m in 15 steps, then stands for 15. B goes for 5 steps in every 20, so the
         // two stop and start at different times.
         if (i % 30 < 15) Walk(w, "A", {0.1f, 0, 0});
         if (i % 20 < 5) Walk(w, "B", {0, 0, -0.05f});
         if (i == 70) Named(w, "B").transform().SetPosition({4, 0, 0.5f});  // a teleport onto the crate
       }},
      {"a moving body made kinematic, left standing, and made dynamic again",
       [](World& w, PhysicsSystem&) {
         Crate(w, "Crate", {0, 0, 0}, {3, 0, 1});
         Crate(w, "Other", {3, 0, 3}, {0, 0, 0});
       },
       [](World& w, PhysicsSystem&, int i) {
         Rigidbody& rb = Get<Rigidbody>(Named(w, "Crate"));
         if (i == 20) rb.SetIsKinematic(true);
         // The Driver never stopped asking for its velocity, so after 40 steps of standing the
         // crate must move again from this step on.
         if (i == 60) rb.SetIsKinematic(false);
         if (i == 80) rb.SetConstraints(RigidbodyConstraints::FreezeAll);
       }},
      {"a still crewmate that a crate runs into, and whose radar a zone slides over",
       [](World& w, PhysicsSystem&) {
         Crewmate(w, "Crewmate", {2, 0, 0});
         Crate(w, "Crate", {-2, 0, 0.1f}, {2.5f, 0, 0});
         StaticBox(w, "Zone", {2, 0, 6}, {1, 1, 1}, true);
       },
       [](World& w, PhysicsSystem&, int i) {
         // 39 moves of 0.1 m bring the zone from z = 6 to 2.1. Its near face is then at 1.6,
         // inside the radar's 2 m but far from the 0.4 m sphere.
         if (i > 40 && i < 80) Walk(w, "Zone", {0, 0, -0.1f});
       }},
  };
  for (const Scene& s : scenes) ExpectSame(s);
}

TEST(PhysicsKeptWork, ShapesPutOrBuiltOntoStillBodies) {
  const std::vector<Scene> scenes = {
      {"a still crate that a door panel slides onto and a crewmate walks into",
       [](World& w, PhysicsSystem&) {
         Crate(w, "Crate", {0, 0, 0}, {0, 0, 0});
         StaticBox(w, "Panel", {0, 0, 3}, {1, 1, 0.3f}, false);
         Crewmate(w, "Walker", {-4, 0, 0});
       },
       [](World& w, PhysicsSystem&, int i) {
         // The panel's near face is 0.15 m ahead of its centre, so it meets the crate of radius
         // 0.5 once its centre is below z = 0.65. The 27th move, to 0.57, is the first to do so.
         if (i > 10 && i < 40) Walk(w, "Panel", {0, 0, -0.09f});
         if (i > 60) Walk(w, "Walker", {0.05f, 0, 0});
       }},
      {"a wall built into a still crate",
       [](World& w, PhysicsSystem&) {
         Crate(w, "Crate", {0, 0, 0}, {0, 0, 0});
       },
       [](World& w, PhysicsSystem&, int i) {
         // The new box spans x from 0.45 to 0.95 and the crate reaches 0.5, so they overlap by
         // 0.05 m from the first step the box exists, with neither having moved.
         if (i == 20) StaticBox(w, "New", {0.7f, 0, 0}, {0.5f, 1, 1}, false);
       }},
      {"a door panel put onto a still crate at a jump",
       [](World& w, PhysicsSystem&) {
         Crate(w, "Crate", {0, 0, 0}, {0, 0, 0});
         StaticBox(w, "Panel", {0, 0, 4}, {1, 1, 0.3f}, false);
       },
       [](World& w, PhysicsSystem&, int i) {
         if (i == 20) Named(w, "Panel").transform().SetPosition({0, 0, 0.6f});
       }},
      {"a still crewmate made before a still crate put onto it at a jump, and another crate",
       [](World& w, PhysicsSystem&) {
         Crewmate(w, "Crewmate", {-6, 0, 0});
         Crate(w, "Crate", {0, 0, 0}, {0, 0, 0});
         Crate(w, "Other", {6, 0, 0}, {0, 0, 0});
       },
       [](World& w, PhysicsSystem&, int i) {
         // The centres end up about 0.63 m apart while the radii add up to 0.9, so the crate must
         // be pushed out by a body older than itself. Step 50 repeats this with a newer, dynamic
         // one.
         if (i == 20) Named(w, "Crewmate").transform().SetPosition({0.6f, 0, 0.2f});
         if (i == 50) Named(w, "Other").transform().SetPosition({-0.7f, 0, -0.3f});
       }},
      {"a crate that stops and stands",
       [](World& w, PhysicsSystem&) {
         Crate(w, "Crate", {0, 0, 0}, {1, 0, 0.5f});
       },
       [](World& w, PhysicsSystem&, int i) {
         // The Driver's velocity has to change, not the body's, which the Driver would overwrite.
         if (i == 30) Get<Driver>(Named(w, "Crate")).velocity = {0, 0, 0};
       }},
      {"a crate whose collider sits off its centre, teleported, left standing and pushed",
       [](World& w, PhysicsSystem&) {
         GameObject& crate = w.CreateObject("Crate");
         crate.AddComponent<Rigidbody>();
         crate.AddComponent<ContactLog>();
         GameObject& shape = w.CreateObject("Shape", &crate.transform());
         shape.transform().SetLocalPosition({0.3f, 0, 0.2f});
         shape.AddComponent<SphereCollider>(0.5f);
         Crate(w, "Other", {4, 0, 0.3f}, {0, 0, 0});
       },
       [](World& w, PhysicsSystem&, int i) {
         if (i == 10) Named(w, "Crate").transform().SetPosition({1.37f, 0, 0.11f});
         // The shape's centre stands at x = 1.67 after the teleport. The other crate comes 0.03 m
         // a step from x = 4 and touches at 1 m between centres, about 44 steps later, which
         // leaves time for the push before step 120.
         if (i == 40) Get<Driver>(Named(w, "Other")).velocity = {-1.5f, 0, 0};
       }},
      {"a crate teleported into a wall and one set going after standing",
       [](World& w, PhysicsSystem&) {
         Crate(w, "Crate", {0, 0, 0}, {0, 0, 0});
         StaticBox(w, "Wall", {3, 0, 0}, {1, 1, 3}, false);
       },
       [](World& w, PhysicsSystem&, int i) {
         // The wall's face is at x = 2.5 and the crate would reach 2.7, so it starts 0.2 m deep in
         // the wall.
         if (i == 20) Named(w, "Crate").transform().SetPosition({2.2f, 0, 0.5f});
         if (i == 60) Get<Driver>(Named(w, "Crate")).velocity = {0, 0, 2};
       }},
  };
  for (const Scene& s : scenes) ExpectSame(s);
}

TEST(PhysicsKeptWork, PartnersFollowEveryChangeOfTheRulesOfPairs) {
  // A crewmate walks up and down past zones and walls; the rules change
  // while it keeps its list of static partners. Layer 5 meets nothing of
  // layer 0 at first.
  auto build = [](World& w, PhysicsSystem& p) {
    // Zone and wall stay on layer 0, so with this pair of layers shut the walker begins with no
    // static partner at all.
    p.SetLayerCollision(5, 0, false);
    Crewmate(w, "Walker", {0, 0, 0}, 5, 5);
    StaticBox(w, "Zone", {1.5f, 0, 0}, {1, 1, 1}, true);
    StaticBox(w, "Wall", {-1.5f, 0, 0}, {1, 1, 1}, false);
  };
  // The walker goes from x = 0 to 1 in 20 steps and back in the next 20. Its sphere reaches the
  // zone's face at x = 1 only beyond x = 0.6, while the radar overlaps the zone all the way.
  auto pace = [](World& w, int i) { Walk(w, "Walker", {i % 40 < 20 ? 0.05f : -0.05f, 0, 0}); };
  const std::vector<Scene> scenes = {
      {"the layer matrix opens", build,
       [pace](World& w, PhysicsSystem& p, int i) {
         pace(w, i);
         if (i == 30) p.SetLayerCollision(5, 0, true);
       }},
      {"the zone moves to the walker's layer", build,
       [pace](World& w, PhysicsSystem&, int i) {
         pace(w, i);
         if (i == 30) Named(w, "Zone").SetLayer(5);
         if (i == 70) Named(w, "Zone").SetLayer(0);
       }},
      {"the walker moves to the zone's layer", build,
       [pace](World& w, PhysicsSystem&, int i) {
         pace(w, i);
         if (i == 30) Named(w, "Walker").SetLayer(0);
         // The radar has a layer of its own, so from step 30 to here only the walker's sphere can
         // meet the zone and the wall.
         if (i == 50) Named(w, "WalkerRadar").SetLayer(0);
       }},
      {"a solid wall becomes a trigger, and the walker's sphere one",
       [](World& w, PhysicsSystem& p) {
         Crewmate(w, "Walker", {0, 0, 0});
         StaticBox(w, "Wall", {1.5f, 0, 0}, {1, 1, 1}, false);
         GameObject& radar = Named(w, "WalkerRadar");
         radar.SetLayer(3);
         // With the radar shut out, only the sphere can pair with the wall. A solid kinematic
         // sphere and a solid static box make no pair, so each trigger switch below decides
         // whether one is possible.
         p.SetLayerCollision(3, 0, false);  // the radar sees no walls
       },
       [pace](World& w, PhysicsSystem&, int i) {
         pace(w, i);
         if (i == 30) Get<Collider>(Named(w, "Wall")).SetIsTrigger(true);
         if (i == 50) Get<Collider>(Named(w, "Wall")).SetIsTrigger(false);
         if (i == 60) Get<Collider>(Named(w, "Walker")).SetIsTrigger(true);
       }},
      {"a crewmate's body moves to a layer another's radar meets, and back",
       [](World& w, PhysicsSystem& p) {
         p.SetLayerCollision(3, 5, false);
         Crewmate(w, "Walker", {0, 0, 0}, 5, 5);
         Crewmate(w, "Watcher", {1.5f, 0, 0}, 0, 3);
       },
       [](World& w, PhysicsSystem&, int i) {
         Walk(w, "Watcher", {i % 40 < 20 ? 0.05f : -0.05f, 0, 0});  // the walker stands
         // Only the body's sphere changes layer; the walker's radar stays on 5, which the
         // watcher's radar on layer 3 does not meet.
         if (i == 30) Named(w, "Walker").SetLayer(0);
         if (i == 60) Named(w, "Walker").SetLayer(5);
         if (i == 80) Named(w, "WatcherRadar").SetLayer(5);
       }},
      {"a trigger zone is built beside the walker, and another taken away",
       [](World& w, PhysicsSystem&) {
         Crewmate(w, "Walker", {0, 0, 0});
         StaticBox(w, "Old", {-1.2f, 0, 0}, {1, 1, 1}, true);
       },
       [pace](World& w, PhysicsSystem&, int i) {
         pace(w, i);
         // The walker is at x = 0.7 by now and the new zone spans 0.7 to 1.7, so sphere and radar
         // are both in it at once.
         if (i == 25) StaticBox(w, "New", {1.2f, 0, 0}, {1, 1, 1}, true);
         // Only the collider is switched off. The object and its log stay in the world, so the
         // trace still shows what the zone hears at the end of the pair.
         if (i == 45) Get<Collider>(Named(w, "Old")).SetEnabled(false);
       }},
  };
  for (const Scene& s : scenes) ExpectSame(s);
}

}  // namespace
