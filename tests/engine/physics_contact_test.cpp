// Trigger and collision contacts delivered to real components.
#include <algorithm>

#include "engine/core/Log.h"
#include "physics_fixture.h"

using namespace eng;
using physics_test::ContactLog;
using physics_test::Get;
using physics_test::PhysicsTest;

namespace {
using Lines = std::vector<std::string>;
}

// The Driver sets 5 m/s on each physics step of 0.02 s, so the body covers 0.1 m a step and 60
// steps take it to x = 6. The box spans x = 2 to 4 and the sphere has radius 0.5, which gives the
// overlap from 1.5 to 4.5. Changes() drops the Stay lines, so the first checks prove the order of
// Enter and Exit alone.
TEST_F(PhysicsTest, BodyPassingThroughTriggerBeginsStaysAndEnds) {
  GameObject& zone = Zone("Vent", {3, 0, 0}, {2, 1, 2});
  GameObject& body = Mover("Impostor", {0, 0, 0}, {5, 0, 0});  // 0.1 m per step
  Frames(60);
  EXPECT_EQ(LogOf(zone).Changes(), (Lines{"TriggerEnter Impostor", "TriggerExit Impostor"}));
  EXPECT_EQ(LogOf(body).Changes(), (Lines{"TriggerEnter Vent", "TriggerExit Vent"}));
  // Overlapping from x = 1.5 to x = 4.5: about 30 steps, one Stay each
  // (the entering step itself reports Enter only).
  const int stays = LogOf(zone).Count("TriggerStay Impostor");
  // A range, not an exact 30: rounding and the thin skin around boxes can move the first or last
  // overlapping step by one.
  EXPECT_GE(stays, 28);
  EXPECT_LE(stays, 31);
  EXPECT_EQ(LogOf(body).Count("TriggerStay Vent"), stays);
  // A trigger blocks nothing.
  EXPECT_NEAR(body.transform().position().x, 6.0f, 0.01f);
}

// Both colliders overlap at the origin from the first step, but neither object has a Rigidbody.
// The empty log shows that overlap alone does not make a contact between two static colliders.
TEST_F(PhysicsTest, StaticTriggerAndStaticColliderDoNotMeet) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {2, 1, 2});
  Wall("Wall", {0, 0, 0}, {1, 1, 1});
  Frames(5);
  EXPECT_TRUE(LogOf(zone).lines.empty());
}

TEST_F(PhysicsTest, WallStopsBodyAndReportsCollision) {
  // Wall() adds no ContactLog, unlike Zone() and Mover(), so the wall needs its own before
  // LogOf(wall) can be used; Get would abort the run without it.
  GameObject& wall = Wall("Wall", {3, 0, 0}, {1, 2, 4});
  wall.AddComponent<ContactLog>();
  // The centre is at y = 1.5, above the wall's top at y = 1, and the body must still be stopped:
  // contacts are decided on the ground plane and height plays no part.
  GameObject& body = Mover("Impostor", {0, 1.5f, 0}, {5, 0, 0});
  // Free travel would be 5 m. The face is reached after about 20 steps, which leaves about 30
  // steps of pushing and explains the bound of more than 20 Stay lines below.
  Frames(50);
  // Stopped at the face: wall at 2.5, radius 0.5 (and a centimetre of skin).
  EXPECT_NEAR(body.transform().position().x, 2.0f, 0.03f);
  EXPECT_FLOAT_EQ(body.transform().position().y, 1.5f) << "height stays outside the physics";
  // The Driver asks for 5 m/s again before each step, so a value near zero here is what the
  // contact left of that request, not a body that was no longer driven.
  EXPECT_NEAR(Get<Rigidbody>(body).velocity().x, 0.0f, 0.01f);

  ASSERT_EQ(LogOf(body).Count("CollisionEnter Wall"), 1);
  EXPECT_EQ(LogOf(wall).Count("CollisionEnter Impostor"), 1);
  EXPECT_GT(LogOf(body).Count("CollisionStay Wall"), 20);
  // This refers into the log's vector, and a further CollisionEnter could move its elements, so it
  // is read only before the next Frames call. The pointers in the stored copy can still be
  // compared because the wall and its collider exist until the test ends.
  const Collision& hit = LogOf(body).collisions.front();
  EXPECT_EQ(hit.gameObject, &wall);
  EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
  // The wall is static, so there is no body on the other side to name.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f) << "points from the wall toward the body";
  EXPECT_NEAR(hit.point.x, 2.5f, 0.05f);
  EXPECT_FLOAT_EQ(hit.point.y, 1.5f);
  // Each side gets the normal from its own point of view: -1 along x for the body, +1 for the
  // wall.
  EXPECT_NEAR(LogOf(wall).collisions.front().normal.x, 1.0f, 1e-3f);

  // Backing off ends the contact on both sides.
  Get<physics_test::Driver>(body).velocity = {-5, 0, 0};
  // The Driver reads its velocity at each step, so the new value acts from the first of these. Ten
  // steps back the body off by about 1 m, well clear of the face.
  Frames(10);
  EXPECT_EQ(LogOf(body).Changes(), (Lines{"CollisionEnter Wall", "CollisionExit Wall"}));
  EXPECT_EQ(LogOf(wall).Changes(), (Lines{"CollisionEnter Impostor", "CollisionExit Impostor"}));
}

// The fruit's path crosses a solid wall (x = 2.5 to 3.5) and a trigger zone (5.5 to 6.5), so one
// run covers both kinds of contact. Reaching x = 8 proves the wall did not slow it, and the empty
// logs prove nobody was told.
TEST_F(PhysicsTest, IgnoredPairHasNoContactOfAnyKindUntilRestored) {
  GameObject& wall = Wall("Wall", {3, 0, 0}, {1, 1, 4});
  GameObject& zone = Zone("Zone", {6, 0, 0}, {1, 1, 4});
  GameObject& fruit = Mover("Fruit", {0, 0, 0}, {5, 0, 0});
  physics.IgnoreCollision(Get<Collider>(fruit), Get<Collider>(wall));
  physics.IgnoreCollision(Get<Collider>(fruit), Get<Collider>(zone));
  // Asked with the two colliders swapped from the call above: an ignored pair has no order.
  EXPECT_TRUE(physics.IsIgnoringCollision(Get<Collider>(wall), Get<Collider>(fruit)));
  Frames(80);  // to x = 8, through both
  EXPECT_NEAR(fruit.transform().position().x, 8.0f, 0.01f);
  EXPECT_TRUE(LogOf(fruit).lines.empty());
  EXPECT_TRUE(LogOf(zone).lines.empty());

  // Restored: the wall stops it again on the way back.
  physics.IgnoreCollision(Get<Collider>(fruit), Get<Collider>(wall), false);
  // The fruit turns back from x = 8 and crosses the zone first, which must stay silent, then meets
  // the wall's far face at 3.5. With radius 0.5 it stops at 4.0; unblocked, 80 steps would take it
  // to 0.
  Get<physics_test::Driver>(fruit).velocity = {-5, 0, 0};
  Frames(80);
  EXPECT_NEAR(fruit.transform().position().x, 4.0f, 0.03f);
  EXPECT_EQ(LogOf(fruit).Count("CollisionEnter Wall"), 1);
  EXPECT_TRUE(LogOf(zone).lines.empty()) << "the zone is still ignored";
}

// Two lanes at z = 1 and z = -1, each with its own wall. The ignore must belong to the pair of
// colliders: if it covered all contacts of a collider's kind or layer, B would pass too. A ends
// near x = 4, and B stops at 2.0, the face at 2.5 less its radius.
TEST_F(PhysicsTest, IgnoringOneCrewmateDoesNotIgnoreAnother) {
  GameObject& thrower = Wall("Thrower", {3, 0, 1}, {1, 1, 1});
  Wall("Other", {3, 0, -1}, {1, 1, 1});
  GameObject& a = Mover("A", {0, 0, 1}, {5, 0, 0});
  GameObject& b = Mover("B", {0, 0, -1}, {5, 0, 0});
  physics.IgnoreCollision(Get<Collider>(a), Get<Collider>(thrower));
  Frames(40);
  EXPECT_GT(a.transform().position().x, 3.5f);
  EXPECT_NEAR(b.transform().position().x, 2.0f, 0.03f);
}

namespace {
// Turns its own collider into a trigger when something runs into it, from
// inside the callback, as a vent or a dead crewmate does.
struct BecomeTriggerOnHit : Component {
  // gameObject() is the object that was struck, not the one that hit it. The switch happens while
  // contacts are still being delivered, so the physics must take a change of kind in the middle of
  // its callbacks.
  void OnCollisionEnter(const Collision&) override { Get<Collider>(gameObject()).SetIsTrigger(true); }
};
}  // namespace

TEST_F(PhysicsTest, ColliderSwitchedToTriggerFromCallbackLetsBodyThrough) {
  GameObject& door = Wall("Door", {3, 0, 0}, {1, 1, 4});
  door.AddComponent<ContactLog>();
  door.AddComponent<BecomeTriggerOnHit>();
  GameObject& body = Mover("Impostor", {0, 0, 0}, {5, 0, 0});
  // Unhindered, the body would reach x = 8. The bound of 7 leaves room for the few steps lost
  // against the door while it was still solid.
  Frames(80);
  EXPECT_TRUE(Get<Collider>(door).isTrigger());
  EXPECT_GT(body.transform().position().x, 7.0f);
  // A change of kind is not a continuation. The collision contact ends with its own Exit before
  // the trigger contact begins, so each Enter has a matching Exit of the same kind on both sides.
  EXPECT_EQ(LogOf(body).Changes(),
            (Lines{"CollisionEnter Door", "CollisionExit Door", "TriggerEnter Door", "TriggerExit Door"}));
  EXPECT_EQ(LogOf(door).Changes(), (Lines{"CollisionEnter Impostor", "CollisionExit Impostor", "TriggerEnter Impostor",
                                          "TriggerExit Impostor"}));
}

// The wall is a trigger only while the body is still out of reach. At x = 1.5 the sphere's front
// is at 2.0 and the face at 2.5, so no trigger contact has begun, and the single CollisionEnter
// proves the earlier setting left nothing behind. Without the wall the body would end at x = 4.5.
TEST_F(PhysicsTest, TriggerBackToSolidBlocksAgain) {
  GameObject& wall = Wall("Wall", {3, 0, 0}, {1, 1, 4});
  Get<Collider>(wall).SetIsTrigger(true);
  GameObject& body = Mover("Impostor", {0, 0, 0}, {5, 0, 0});
  Frames(15);  // x = 1.5: not there yet
  Get<Collider>(wall).SetIsTrigger(false);
  Frames(30);
  EXPECT_NEAR(body.transform().position().x, 2.0f, 0.03f);
  EXPECT_EQ(LogOf(body).Changes(), (Lines{"CollisionEnter Wall"}));
}

TEST_F(PhysicsTest, DeadCrewmateSwitchedToTriggerIsFoundByKinematicRadar) {
  // Two crewmates moved by navigation: kinematic bodies, never solid to each
  // other. The watcher's radar is a trigger sphere next to its own capsule.
  GameObject& watcher = world.CreateObject("Watcher");
  // Kinematic bodies on both sides rule out a solid contact, so what the log hears can come only
  // from the radar.
  watcher.AddComponent<Rigidbody>().SetIsKinematic(true);
  watcher.AddComponent<CapsuleCollider>(0.4f, 2.0f);
  // The trigger flag is set through the returned reference because this object has two colliders,
  // and a lookup by Collider could not say which is meant.
  watcher.AddComponent<SphereCollider>(4.0f).SetIsTrigger(true);
  auto& heard = watcher.AddComponent<ContactLog>();
  GameObject& victim = world.CreateObject("Victim");
  victim.transform().SetPosition({3, 0, 0});
  victim.AddComponent<Rigidbody>().SetIsKinematic(true);
  auto& body = victim.AddComponent<CapsuleCollider>(0.4f, 2.0f);
  Frames(3);
  // Radar (trigger) over a solid capsule: both kinematic, still a trigger pair.
  EXPECT_EQ(heard.Count("TriggerEnter Victim"), 1);
  // Emptied so that the counts below cover only the steps after the switch.
  heard.lines.clear();
  // The pair was already a trigger pair through the radar, so making the capsule a trigger too
  // changes nothing about its kind and the contact goes on. This differs from the door that turns
  // from solid to trigger, where the kind changes and the contact starts anew.
  body.SetIsTrigger(true);
  Frames(3);
  EXPECT_EQ(heard.Count("TriggerStay Victim"), 3) << "the same pair goes on: no new Enter";
  EXPECT_EQ(heard.Count("TriggerEnter Victim"), 0);
}

TEST_F(PhysicsTest, LayerMatrixDecidesWhoTouches) {
  constexpr int kHidden = 13;
  physics.SetLayerCollision(kHidden, 0, false);
  // Read with the layers in the other order, since one entry serves both directions. The next
  // check shows that closing 13/0 leaves 13/13 open.
  EXPECT_FALSE(physics.GetLayerCollision(0, kHidden));
  EXPECT_TRUE(physics.GetLayerCollision(kHidden, kHidden));
  GameObject& wall = Wall("Wall", {3, 0, 0}, {1, 1, 4});
  GameObject& zone = Zone("Zone", {6, 0, 0}, {1, 1, 4});
  GameObject& body = Mover("Impostor", {0, 0, 0}, {5, 0, 0});
  body.SetLayer(kHidden);
  // Sixty steps end at x = 6, in the middle of the zone, so the empty logs cover an overlap that
  // still exists as well as the wall that was crossed.
  Frames(60);
  EXPECT_GT(body.transform().position().x, 5.5f) << "passed the wall";
  EXPECT_TRUE(LogOf(body).lines.empty());
  EXPECT_TRUE(LogOf(zone).lines.empty());

  // Back to a visible layer mid-run: the wall blocks from the next step on.
  body.SetLayer(11);
  // The body starts this leg inside the zone on a layer that meets it, so zone contacts are
  // expected here. That is why the wall's lines are counted by name instead of comparing the whole
  // log.
  Get<physics_test::Driver>(body).velocity = {-5, 0, 0};
  Frames(60);
  EXPECT_NEAR(body.transform().position().x, 4.0f, 0.03f);
  EXPECT_EQ(LogOf(body).Count("CollisionEnter Wall"), 1);

  // A matrix change applies to contacts that already exist.
  physics.SetLayerCollision(11, 0, false);
  // The body is pressed against the wall at x = 4 when the pair of layers is closed. It must be
  // let through without a new contact being made, and the contact it had must end with one Exit.
  Frames(40);
  EXPECT_LT(body.transform().position().x, 2.5f);
  EXPECT_EQ(LogOf(body).Count("CollisionExit Wall"), 1);
  (void)wall;
}

TEST_F(PhysicsTest, OutOfRangeLayersAreRefusedAndCountAsDefault) {
  // Created before the refused call, so that the message is captured.
  LogCapture log;
  physics.SetLayerCollision(40, 0, false);
  EXPECT_TRUE(log.Contains("Layer collision 40/0 ignored: layers are 0 to 31"));
  // The refused call must not fall back to layer 0 for the 40, or it would have closed 0/0.
  EXPECT_TRUE(physics.GetLayerCollision(0, 0));
  Wall("Wall", {3, 0, 0}, {1, 1, 4});
  GameObject& body = Mover("Impostor", {0, 0, 0}, {5, 0, 0});
  // A body's layer is treated differently from the matrix call: an out-of-range value takes part
  // as layer 0. If it met nothing, 40 steps would carry the body to x = 4.
  body.SetLayer(99);
  Frames(40);
  EXPECT_NEAR(body.transform().position().x, 2.0f, 0.03f) << "layer 99 behaves as layer 0";
}

// How a collider leaves the simulation while it overlaps a trigger.
struct LeaveCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits,
  // as GoogleTest requires.
  const char* name;
  // A plain function pointer, so only lambdas without captures fit; whatever a case needs comes in
  // through the arguments.
  void (*leave)(World&, GameObject& body);
};

class ContactEndsWhenColliderLeaves : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// The body stands inside the zone and does not move, so the Exit can only come from the way it
// leaves.
TEST_P(ContactEndsWhenColliderLeaves, OtherSideHearsExitOnce) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {4, 1, 4});
  GameObject& body = Mover("Key", {0, 0, 0}, {0, 0, 0});
  Frames(2);
  ASSERT_EQ(LogOf(zone).Count("TriggerEnter Key"), 1);
  LogOf(body).lines.clear();
  // One of the cases destroys the object, after which the plain reference must not be used. The
  // Ref tests false then, and the check on the leaving side is skipped.
  const Ref<GameObject> alive(body);
  GetParam().leave(world, body);
  Frames(3);
  const Lines& heard = LogOf(zone).lines;
  EXPECT_EQ(LogOf(zone).Changes(), (Lines{"TriggerEnter Key", "TriggerExit Key"}));
  // Looks at the raw lines because Changes() would hide a Stay that came after the Exit.
  EXPECT_EQ(heard.back(), "TriggerExit Key") << "nothing after the exit";
  if (alive) {
    EXPECT_EQ(LogOf(*alive).Count("TriggerExit Zone"), 0) << "the leaving side hears nothing";
  }
  // Only the zone's collider is left: a disabled collider or one on an inactive object does not
  // count, the same as a destroyed one.
  EXPECT_EQ(physics.colliderCount(), 1);
}

// The first two and the last case keep the body's object alive, so they also check that its own
// log stays silent. The last one removes the collider alone and leaves the rigidbody and the log
// in place.
INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEndsWhenColliderLeaves,
    ::testing::Values(LeaveCase{"Disabled", [](World&, GameObject& b) { Get<Collider>(b).SetEnabled(false); }},
                      LeaveCase{"Deactivated", [](World&, GameObject& b) { b.SetActive(false); }},
                      LeaveCase{"Destroyed", [](World& w, GameObject& b) { w.Destroy(b); }},
                      LeaveCase{"ColliderDestroyed", [](World& w, GameObject& b) { w.Destroy(Get<Collider>(b)); }}),
    [](const ::testing::TestParamInfo<LeaveCase>& leaveCase) { return std::string(leaveCase.param.name); });

// The body does not move, so the second Enter comes from reactivation alone: the old contact ended
// and is not resumed.
TEST_F(PhysicsTest, ReenabledColliderBeginsAgain) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {4, 1, 4});
  GameObject& body = Mover("Impostor", {0, 0, 0}, {0, 0, 0});
  Frames(2);
  body.SetActive(false);
  Frames(2);
  body.SetActive(true);
  Frames(2);
  EXPECT_EQ(LogOf(zone).Changes(), (Lines{"TriggerEnter Impostor", "TriggerExit Impostor", "TriggerEnter Impostor"}));
}

namespace {
// A key pickup: destroys its own object and spawns a replacement at once,
// both from inside the trigger callback.
struct Pickup : Component {
  int taken = 0;
  void OnTriggerEnter(Collider& other) override {
    if (other.gameObject().name() != "Impostor") return;
    ++taken;
    // The callback goes on using this component after the call, through world(), so destruction
    // must not free it before the callback returns.
    world().Destroy(gameObject());
    GameObject& next = world().CreateObject("Key");
    next.transform().SetPosition({10, 0, 0});
    // The replacement has the same name but no Pickup, so meeting it does not spawn a third key.
    next.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
  }
};
// Turns off the other side's collider while hearing the Enter: the pair's
// later callbacks in the same step must not reach a collider that left.
struct SwitchOffOther : Component {
  void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};
}  // namespace

TEST_F(PhysicsTest, WorldChangesInsideCallbacksAreSafe) {
  GameObject& key = world.CreateObject("Key");
  key.transform().SetPosition({2, 0, 0});
  key.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
  key.AddComponent<Pickup>();
  // Taken before the run, because the pickup destroys the object and only a Ref can be asked about
  // it afterwards.
  const Ref<GameObject> first(key);
  GameObject& body = Mover("Impostor", {0, 0, 0}, {5, 0, 0});
  // The body ends at x = 12. With radii 0.5 and 0.3 it overlaps the first key from x = 1.2 and the
  // second from 9.2 to 10.8, so both contacts are over by then.
  Frames(120);  // passes the first key at x = 2 and the spawned one at x = 10
  EXPECT_FALSE(first);
  // The destroyed key's contact ended when it went; the new one was met.
  EXPECT_EQ(LogOf(body).Changes(),
            (Lines{"TriggerEnter Key", "TriggerExit Key", "TriggerEnter Key", "TriggerExit Key"}));
  // With the first key gone, the name must lead to the replacement at x = 10.
  ASSERT_NE(world.Find("Key"), nullptr);
  EXPECT_FLOAT_EQ(world.Find("Key")->transform().position().x, 10.0f);
}

TEST_F(PhysicsTest, ColliderDisabledByEarlierCallbackGetsNoLaterOnes) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {4, 1, 4});
  // Added after the zone's own ContactLog, which also hears the Enter. The zone still gets its
  // Exit, since the other collider left while their contact was open.
  zone.AddComponent<SwitchOffOther>();
  GameObject& body = Mover("Impostor", {0, 0, 0}, {0, 0, 0});
  Frames(3);
  EXPECT_EQ(LogOf(zone).Changes(), (Lines{"TriggerEnter Impostor", "TriggerExit Impostor"}));
  EXPECT_TRUE(LogOf(body).lines.empty()) << "its Enter was dropped once its collider left";
  // Shows that the switch made inside the callback held, so the silence above is not due to a
  // missed overlap.
  EXPECT_FALSE(Get<Collider>(body).inSimulation());
}

TEST_F(PhysicsTest, ChildColliderReportsToChildAndBodyObject) {
  GameObject& zone = Zone("Vent", {2, 0, 0}, {1, 1, 1});
  GameObject& root = world.CreateObject("Impostor");
  // The rigidbody sits on the root and the only collider on the child, so the two logs tell apart
  // delivery to the body's object and to the collider's object.
  root.AddComponent<Rigidbody>();
  auto& rootLog = root.AddComponent<ContactLog>();
  GameObject& feet = world.CreateObject("Feet", &root.transform());
  feet.transform().SetLocalPosition({0, 0, 0});
  feet.AddComponent<SphereCollider>(0.4f);
  auto& feetLog = feet.AddComponent<ContactLog>();
  EXPECT_EQ(Get<Collider>(feet).attachedRigidbody(), root.GetComponent<Rigidbody>());
  // Only the root is moved; the child's collider must follow it into the zone.
  root.transform().SetPosition({2, 0, 0});
  Frames(2);
  EXPECT_EQ(rootLog.Count("TriggerEnter Vent"), 1);
  EXPECT_EQ(feetLog.Count("TriggerEnter Vent"), 1);
  // The zone names the collider's object, which the game walks up from.
  EXPECT_EQ(LogOf(zone).Count("TriggerEnter Feet"), 1);
}

TEST_F(PhysicsTest, InactiveOrDisabledComponentsHearNothing) {
  GameObject& zone = Zone("Zone", {0, 0, 0}, {4, 1, 4});
  auto& second = zone.AddComponent<ContactLog>();
  // Both logs sit on the same object and hear the same contact. LogOf finds the first, enabled
  // one, so its single Enter proves that there was something for the disabled one to miss.
  second.SetEnabled(false);
  Mover("Impostor", {0, 0, 0}, {0, 0, 0});
  Frames(2);
  EXPECT_EQ(LogOf(zone).Count("TriggerEnter Impostor"), 1);
  EXPECT_TRUE(second.lines.empty());
}

TEST_F(PhysicsTest, SceneLoadDropsContactsWithoutCallbacks) {
  world.RegisterScene("Level", [](World& w) {
    GameObject& z = w.CreateObject("Zone");
    z.AddComponent<BoxCollider>(Vec3{4, 1, 4}).SetIsTrigger(true);
  });
  world.RegisterScene("Menu", [](World&) {});
  world.LoadSceneNow("Level");
  // Made after the level is loaded and then marked to survive, so that only the zone goes with the
  // next load.
  GameObject& keeper = Mover("Keeper", {0, 0, 0}, {0, 0, 0});
  world.KeepAcrossLoads(keeper);
  Frames(2);
  ASSERT_EQ(LogOf(keeper).Count("TriggerEnter Zone"), 1);
  world.LoadSceneNow("Menu");
  Frames(2);
  // A load is not like Destroy, which makes the other side hear an Exit: here the contact is
  // dropped in silence, even though the keeper lives on.
  EXPECT_EQ(LogOf(keeper).Changes(), (Lines{"TriggerEnter Zone"}));
  EXPECT_EQ(physics.colliderCount(), 1);
}
