// Trigger pairs between colliders that stand still are kept from step to step
// without a new look; these cases are the ways a pair can still begin or end
// while one side, or both, stand still.
#include <functional>

#include "physics_fixture.h"

using namespace eng;
using physics_test::ContactLog;
using physics_test::Get;
using physics_test::PhysicsTest;

namespace {

using Lines = std::vector<std::string>;

class StillPairsTest : public PhysicsTest {
 protected:
  // A crewmate as the level builds one: a kinematic body moved by its
  // transform, a small solid sphere, and a radar trigger on a child object.
  GameObject& Crewmate(const std::string& name, Vec3 at, float radar = 2.0f) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>(0.4f);
    o.AddComponent<Rigidbody>().SetIsKinematic(true);
    o.AddComponent<ContactLog>();
    if (radar > 0) {
      GameObject& r = world.CreateObject(name + "Radar", &o.transform());
      r.AddComponent<SphereCollider>(radar).SetIsTrigger(true);
    }
    return o;
  }
  void MoveBy(GameObject& o, Vec3 d) { o.transform().SetPosition(o.transform().position() + d); }
};

TEST_F(StillPairsTest, KinematicWalksIntoAStillRadarStaysEveryStepAndLeavesWhenTheRadarMoves) {
  GameObject& watcher = Crewmate("Watcher", {0, 0, 0});
  GameObject& walker = Crewmate("Walker", {5, 0, 0}, 0);
  Frames(2);
  EXPECT_TRUE(LogOf(watcher).lines.empty());
  // The walker comes 0.2 m a step; the radar (2 m) meets its sphere (0.4 m)
  // once it is nearer than 2.4 m.
  for (int i = 0; i < 15; ++i) {
    MoveBy(walker, {-0.2f, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(LogOf(watcher).Changes(), (Lines{"TriggerEnter Walker"}));
  EXPECT_EQ(LogOf(walker).Changes(), (Lines{"TriggerEnter WatcherRadar"}));
  // Both stand still: one Stay a step on both sides, nothing else.
  LogOf(watcher).lines.clear();
  LogOf(walker).lines.clear();
  Frames(7);
  EXPECT_EQ(LogOf(watcher).lines, Lines(7, "TriggerStay Walker"));
  EXPECT_EQ(LogOf(walker).lines, Lines(7, "TriggerStay WatcherRadar"));
  // Now the watcher walks off and the walker stands.
  LogOf(watcher).lines.clear();
  watcher.transform().SetPosition({-4, 0, 0});
  Frames(2);
  EXPECT_EQ(LogOf(watcher).lines, (Lines{"TriggerExit Walker"}));
  EXPECT_EQ(LogOf(walker).Changes(), (Lines{"TriggerExit WatcherRadar"}));
}

TEST_F(StillPairsTest, StaticCollidersMovedOntoAStillCrewmateAreFound) {
  GameObject& crewmate = Crewmate("Crewmate", {0, 0, 0}, 1.0f);
  GameObject& zone = Zone("Zone", {6, 0, 0}, {1, 1, 1});
  GameObject& wall = Wall("Wall", {0, 0, 6}, {1, 1, 1});
  Frames(2);
  EXPECT_TRUE(LogOf(crewmate).lines.empty());
  // A door's zone slides over the crewmate: its sphere meets a trigger.
  zone.transform().SetPosition({0.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(LogOf(zone).lines, (Lines{"TriggerEnter Crewmate", "TriggerEnter CrewmateRadar"}));
  // A solid panel slides into the radar (a trigger): a trigger pair too.
  wall.transform().SetPosition({0, 0, 1.2f});
  Frames(1);
  EXPECT_EQ(LogOf(crewmate).Changes(), (Lines{"TriggerEnter Zone", "TriggerEnter Zone", "TriggerEnter Wall"}))
      << "the zone meets the sphere and the radar, then the wall the radar";
  zone.transform().SetPosition({6, 0, 0});
  wall.transform().SetPosition({0, 0, 6});
  Frames(1);
  EXPECT_EQ(LogOf(zone).Changes(), (Lines{"TriggerEnter Crewmate", "TriggerEnter CrewmateRadar", "TriggerExit Crewmate",
                                          "TriggerExit CrewmateRadar"}));
  EXPECT_EQ(LogOf(crewmate).Count("TriggerExit Zone"), 2);
  EXPECT_EQ(LogOf(crewmate).Count("TriggerExit Wall"), 1);
}

TEST_F(StillPairsTest, ABodyMovedByHandIntoATriggerBeginsAndOneMovedInAndOutBetweenStepsDoesNot) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {2, 1, 2});
  GameObject& body = Mover("Impostor", {5, 0, 0}, {0, 0, 0});
  Frames(2);
  // In and out again before the step: the step never sees it inside.
  body.transform().SetPosition({0, 0, 0});
  body.transform().SetPosition({5, 0, 0});
  Frames(2);
  EXPECT_TRUE(LogOf(zone).lines.empty());
  // Put inside by hand and left there.
  body.transform().SetPosition({0.5f, 0, 0});
  Frames(3);
  EXPECT_EQ(LogOf(zone).lines, (Lines{"TriggerEnter Impostor", "TriggerStay Impostor", "TriggerStay Impostor"}));
  // Through the trigger and out within one step: a teleport by hand.
  LogOf(zone).lines.clear();
  body.transform().SetPosition({-5, 0, 0});
  Frames(1);
  EXPECT_EQ(LogOf(zone).lines, (Lines{"TriggerExit Impostor"}));
}

// Each case ends the pair of a still crewmate and a still zone without
// moving either, and then restores it.
TEST_F(StillPairsTest, RulesChangedWhileBothStandStillEndAndRestoreThePair) {
  struct Case {
    const char* name;
    std::function<void(PhysicsSystem&, GameObject&crewmate, GameObject&zone)> end, restore;
  };
  const std::vector<Case> cases = {
      {"ignored pair",
       [](PhysicsSystem& p, GameObject& c, GameObject& z) { p.IgnoreCollision(Get<Collider>(c), Get<Collider>(z)); },
       [](PhysicsSystem& p, GameObject& c, GameObject& z) {
         p.IgnoreCollision(Get<Collider>(c), Get<Collider>(z), false);
       }},
      {"layer matrix", [](PhysicsSystem& p, GameObject&, GameObject&) { p.SetLayerCollision(0, 0, false); },
       [](PhysicsSystem& p, GameObject&, GameObject&) { p.SetLayerCollision(0, 0, true); }},
      {"object's layer", [](PhysicsSystem&, GameObject& c, GameObject&) { c.SetLayer(5); },
       [](PhysicsSystem&, GameObject& c, GameObject&) { c.SetLayer(0); }},
      {"zone's layer", [](PhysicsSystem&, GameObject&, GameObject& z) { z.SetLayer(5); },
       [](PhysicsSystem&, GameObject&, GameObject& z) { z.SetLayer(0); }},
      {"zone made solid", [](PhysicsSystem&, GameObject&, GameObject& z) { Get<Collider>(z).SetIsTrigger(false); },
       [](PhysicsSystem&, GameObject&, GameObject& z) { Get<Collider>(z).SetIsTrigger(true); }},
      {"zone disabled", [](PhysicsSystem&, GameObject&, GameObject& z) { Get<Collider>(z).SetEnabled(false); },
       [](PhysicsSystem&, GameObject&, GameObject& z) { Get<Collider>(z).SetEnabled(true); }},
      {"crewmate's sphere shrunk away",
       [](PhysicsSystem&, GameObject& c, GameObject&) { Get<SphereCollider>(c).SetRadius(0.1f); },
       [](PhysicsSystem&, GameObject& c, GameObject&) { Get<SphereCollider>(c).SetRadius(0.4f); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PhysicsSystem p;  // outlives its world
    World w;
    w.AddSystem(p);
    p.SetLayerCollision(5, 0, false);  // no one is on layer 5 until a case moves there
    GameObject& c = w.CreateObject("Crewmate");
    c.AddComponent<SphereCollider>(0.4f);
    c.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& heard = c.AddComponent<ContactLog>();
    GameObject& z = w.CreateObject("Zone");
    z.transform().SetPosition({0.7f, 0, 0});
    z.AddComponent<BoxCollider>(Vec3{1, 1, 1}).SetIsTrigger(true);
    auto step = [&](int n) {
      for (int i = 0; i < n; ++i) w.Step(0.02f);
    };
    step(2);
    k.end(p, c, z);
    step(2);
    k.restore(p, c, z);
    step(2);
    EXPECT_EQ(heard.lines, (Lines{"TriggerEnter Zone", "TriggerStay Zone", "TriggerExit Zone", "TriggerEnter Zone",
                                  "TriggerStay Zone"}));
  }
}

}  // namespace

namespace {

TEST_F(StillPairsTest, AWalkingCrewmateMeetsZonesFarAheadAndAWallBuiltBesideItAtOnce) {
  GameObject& crewmate = Crewmate("Crewmate", {0, 0, 0}, 1.0f);
  Zone("Near", {3, 0, 0}, {1, 1, 1});
  Zone("Far", {12, 0, 0}, {1, 1, 1});
  ContactLog& heard = LogOf(crewmate);
  for (int i = 0; i < 150; ++i) {
    MoveBy(crewmate, {0.1f, 0, 0});
    const bool making = i == 62;
    // A solid box just ahead, built as it is: the radar (1 m) reaches it at
    // once, the sphere (0.4 m) later; solid against the sphere is no pair.
    if (making) Wall("New", crewmate.transform().position() + Vec3{1.2f, 0, 0}, {1, 1, 1});
    Frames(1);
    if (making) {
      EXPECT_EQ(heard.Count("TriggerEnter New"), 1) << "met in the step it was made";
    }
  }
  // Sphere and radar each meet each zone once and leave it once.
  for (const char* zone : {"Near", "Far"}) {
    SCOPED_TRACE(zone);
    EXPECT_EQ(heard.Count(std::string("TriggerEnter ") + zone), 2);
    EXPECT_EQ(heard.Count(std::string("TriggerExit ") + zone), 2);
  }
  EXPECT_EQ(heard.Count("TriggerEnter New"), 1);
  EXPECT_EQ(heard.Count("TriggerExit New"), 1);
  EXPECT_EQ(heard.Changes().front(), "TriggerEnter Near");
  EXPECT_EQ(heard.Changes().back(), "TriggerExit Far");
}

TEST_F(StillPairsTest, AZoneCarriedAlongByAWalkingCrewmateStaysWithoutAnEnd) {
  GameObject& crewmate = Crewmate("Crewmate", {0, 0, 0}, 1.0f);
  GameObject& carried = Zone("Carried", {0.3f, 0, 0}, {0.2f, 1, 0.2f});
  for (int i = 0; i < 50; ++i) {
    MoveBy(crewmate, {0.1f, 0, 0});
    carried.transform().SetPosition(crewmate.transform().position() + Vec3{0.3f, 0, 0});
    Frames(1);
  }
  const ContactLog& heard = LogOf(crewmate);
  EXPECT_EQ(heard.Changes(), (Lines{"TriggerEnter Carried", "TriggerEnter Carried"})) << "by the sphere and the radar";
  EXPECT_EQ(heard.Count("TriggerStay Carried"), 2 * 49);
}

}  // namespace
