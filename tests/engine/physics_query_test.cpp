// Raycasts and overlap queries.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "physics_fixture.h"

using namespace eng;
using physics_test::Get;
using physics_test::PhysicsTest;

namespace {
// Used as maxDistance for rays without a far end.
constexpr float kInf = std::numeric_limits<float>::infinity();
}

// Along x the trigger covers 1.5 to 2.5, the door 3.75 to 4.25 and the far wall 8.5 to 9.5, the
// last alone on layer 5. The tests that query without stepping rely on Wall() setting the position
// before it adds the collider: a later move is seen only after a step or SyncTransforms.
class RaycastTest : public PhysicsTest {
 protected:
  RaycastTest() {
    // A crewmate's view down a corridor: the door's zone, then the door.
    GameObject& zone = Wall("ButtonDoor", {2, 0, 0}, {1, 1, 3});
    // Built with Wall() and then switched, as these tests need no ContactLog on it. Queries see
    // the trigger flag and the layer below without a step.
    Get<Collider>(zone).SetIsTrigger(true);
    zone.SetTag("ButtonDoor");
    Wall("Door", {4, 0, 0}, {0.5f, 2, 3}).SetTag("Door");
    Wall("Far", {9, 0, 0}, {1, 1, 3}).SetLayer(5);
  }
};

TEST_F(RaycastTest, HitsTheDoorBehindTheTriggerZone) {
  const auto hit = physics.Raycast({0, 0.5f, 0}, {1, 0, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Door");
  EXPECT_TRUE(hit->gameObject->CompareTag("Door"));
  EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<Collider>());
  // The door's near face is at 4 - 0.25 = 3.75; the tolerance covers the centimetre of skin that
  // boxes carry.
  EXPECT_NEAR(hit->distance, 3.75f, 0.02f);
  EXPECT_NEAR(hit->point.x, 3.75f, 0.02f);
  EXPECT_FLOAT_EQ(hit->point.y, 0.5f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
}

TEST_F(RaycastTest, RaysByCase) {
  struct Case {
    const char* what;
    Vec3 origin, direction;
    float maxDistance;
    // Bit n stands for layer n, so 1u << 5 picks the far wall's layer.
    std::uint32_t mask;
    bool triggers;
    const char* expected;  // nullptr: no hit
  };
  // Expected results follow from the corridor. A length of 3.5 ends before the door at 3.75. A ray
  // from x = 4 starts inside the door, does not report it and goes on to the far wall. Direction
  // (2, -5, 0) is flattened to +x, and the origin at y = 3, above the door's top, still hits.
  // Straight up flattens to no direction at all, so it hits nothing, as do zero length and NaN.
  const Case cases[] = {
      {"triggers when asked", {0, 0, 0}, {1, 0, 0}, 10, PhysicsSystem::kAllLayers, true, "ButtonDoor"},
      {"too short", {0, 0, 0}, {1, 0, 0}, 3.5f, PhysicsSystem::kAllLayers, false, nullptr},
      {"endless", {5, 0, 0}, {1, 0, 0}, kInf, PhysicsSystem::kAllLayers, false, "Far"},
      {"layer masked out", {5, 0, 0}, {1, 0, 0}, kInf, ~(1u << 5), false, nullptr},
      {"height of direction ignored", {0, 3, 0}, {2, -5, 0}, 10, PhysicsSystem::kAllLayers, false, "Door"},
      {"starting inside the door", {4, 0, 0}, {1, 0, 0}, 10, PhysicsSystem::kAllLayers, false, "Far"},
      {"straight up", {0, 0, 0}, {0, 1, 0}, 10, PhysicsSystem::kAllLayers, true, nullptr},
      {"away from everything", {0, 0, 0}, {-1, 0, 0}, 100, PhysicsSystem::kAllLayers, true, nullptr},
      {"zero distance", {0, 0, 0}, {1, 0, 0}, 0, PhysicsSystem::kAllLayers, true, nullptr},
      {"not a number", {NAN, 0, 0}, {1, 0, 0}, 10, PhysicsSystem::kAllLayers, true, nullptr},
  };
  for (const Case& c : cases) {
    const auto hit = physics.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
    if (!c.expected) {
      // GoogleTest evaluates the streamed text only when the check fails, so an empty hit is not
      // dereferenced here.
      EXPECT_FALSE(hit) << c.what << ": hit " << hit->gameObject->name();
    } else {
      // Must be an ASSERT, because the next line reads through the hit.
      ASSERT_TRUE(hit) << c.what;
      EXPECT_EQ(hit->gameObject->name(), c.expected) << c.what;
    }
  }
}

TEST_F(RaycastTest, SeesDisabledAndMovedCollidersAsTheyAre) {
  GameObject* door = world.Find("Door");
  // Disabling takes effect on queries at once, without a step, so the ray goes on to the far wall.
  Get<Collider>(*door).SetEnabled(false);
  auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Far");
  Get<Collider>(*door).SetEnabled(true);
  // A door slid away is seen there after the next step (or a sync).
  door->transform().SetPosition({4, 0, 20});
  // The new position is written to the transform only, and the physics reads it at a step or here.
  // Without this line the ray would still meet the door at its old place.
  physics.SyncTransforms();
  hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "Far");
}

TEST_F(RaycastTest, HitsABodyWhereTheLastStepLeftIt) {
  // At x = 0 the body's path along z stays clear of the corridor, whose colliders start at x =
  // 1.5.
  GameObject& body = Mover("Impostor", {0, 0, 5}, {0, 0, -5});
  Frames(10);  // now at z = 4
  const auto hit = physics.Raycast({0, 0, 10}, {0, 0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &body);
  EXPECT_EQ(hit->rigidbody, body.GetComponent<Rigidbody>());
  // The sphere's near side is at z = 4 + 0.5, and 10 - 4.5 = 5.5.
  EXPECT_NEAR(hit->distance, 5.5f, 0.01f);
}

TEST_F(RaycastTest, OverlapSphereFindsFootprintsOnce) {
  world.CreateObject("Stadium").AddComponent<CapsuleCollider>(0.5f, 6.0f, 2);  // three shapes along z
  std::vector<Collider*> found;
  // The query covers x = 0.2 to 3.8: it reaches the stadium's side at 0.5 and just reaches the
  // door's face at 3.75. A collider made of several shapes counts once.
  EXPECT_EQ(physics.OverlapSphere({2, 0, 0}, 1.8f, found), 3);  // zone, door, stadium
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject().name());
  // Sorted so that the check does not depend on the order in which colliders are found.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ButtonDoor", "Door", "Stadium"}));

  found.clear();
  EXPECT_EQ(physics.OverlapSphere({2, 0, 0}, 1.8f, found, PhysicsSystem::kAllLayers, false), 2) << "no triggers";
  found.clear();
  EXPECT_EQ(physics.OverlapSphere({9, 0, 0}, 0.1f, found, 1u << 0), 0) << "Far is on layer 5";
  // The query sphere lies wholly inside the wall and touches none of its faces, and still finds
  // it.
  EXPECT_EQ(physics.OverlapSphere({9, 0, 0}, 0.1f, found, 1u << 5), 1);
}

// The box is two-dimensional and its y is the world's z. With the skin the door spans 4 ± 0.26 in
// x and 0 ± 1.51 in z.
TEST_F(RaycastTest, FootprintBoundsAreWhereQueriesSeeTheCollider) {
  GameObject* door = world.Find("Door");  // 0.5 x 3 at (4, 0): boxes carry a centimetre of skin
  auto box = Get<Collider>(*door).footprintBounds();
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->lower.x, 3.74f, 1e-4f);
  EXPECT_NEAR(box->upper.x, 4.26f, 1e-4f);
  EXPECT_NEAR(box->lower.y, -1.51f, 1e-4f);
  EXPECT_NEAR(box->upper.y, 1.51f, 1e-4f);
  // Moved by hand: seen there once the physics has read it, as rays see it.
  door->transform().SetPosition({4, 0, 20});
  // Still the old bounds, as the move has not been read yet. After the sync the lower edge is 20 -
  // 1.51 = 18.49.
  EXPECT_NEAR(Get<Collider>(*door).footprintBounds()->lower.y, -1.51f, 1e-4f);
  physics.SyncTransforms();
  EXPECT_NEAR(Get<Collider>(*door).footprintBounds()->lower.y, 18.49f, 1e-4f);
  // A body's sphere, after a step; nothing while disabled.
  GameObject& body = Mover("Impostor", {0, 0, 5}, {0, 0, 0}, 0.5f);
  Frames(1);
  box = Get<Collider>(body).footprintBounds();
  ASSERT_TRUE(box);
  // A sphere carries no skin: its bounds are the centre plus or minus exactly its radius.
  EXPECT_NEAR(box->lower.x, -0.5f, 1e-4f);
  EXPECT_NEAR(box->upper.y, 5.5f, 1e-4f);
  Get<Collider>(body).SetEnabled(false);
  EXPECT_FALSE(Get<Collider>(body).footprintBounds());
}

TEST_F(RaycastTest, TheCountOfStaticChangesMovesOnWithEveryChangeOfAStaticFootprint) {
  GameObject* door = world.Find("Door");
  GameObject& body = Mover("Impostor", {0, 0, 5}, {0, 0, 0}, 0.5f);
  // Lets the new body and the scene settle before the first count is taken.
  Frames(1);
  struct Change {
    const char* what;
    std::function<void()> act;
  };
  // The order matters, since the changes build on each other: enabling needs the disabling before
  // it, and the body that is switched off is the one added a step earlier, which makes the door
  // static again. The last two show that switching the collider of a dynamic body also moves the
  // count.
  const std::vector<Change> changes = {
      {"moved",
       [&] {
         door->transform().SetPosition({4, 0, 8});
       }},
      {"turned", [&] { door->transform().SetRotation(Quat::AngleAxis(30, Vec3::Up())); }},
      {"resized",
       [&] {
         Get<BoxCollider>(*door).SetSize({1, 1, 3});
       }},
      {"disabled", [&] { Get<Collider>(*door).SetEnabled(false); }},
      {"enabled", [&] { Get<Collider>(*door).SetEnabled(true); }},
      {"put on a body", [&] { door->AddComponent<Rigidbody>().SetIsKinematic(true); }},
      {"its body gone", [&] { Get<Rigidbody>(*door).SetEnabled(false); }},
      {"a body's collider disabled", [&] { Get<Collider>(body).SetEnabled(false); }},
      {"and enabled", [&] { Get<Collider>(body).SetEnabled(true); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const std::uint32_t before = physics.staticChanges();
    c.act();
    // A changed transform is read at the step, so the count is compared only after one.
    Frames(1);
    // Only a difference is asked for; how far the count moves for one change is left open.
    EXPECT_NE(physics.staticChanges(), before);
  }
  // A step that changes nothing static leaves it.
  const std::uint32_t still = physics.staticChanges();
  Get<physics_test::Driver>(body).velocity = {1, 0, 0};
  // The body moves 0.1 m in these steps, so the equal count shows that a dynamic body's motion is
  // kept apart from static changes.
  Frames(5);
  EXPECT_EQ(physics.staticChanges(), still);
}
