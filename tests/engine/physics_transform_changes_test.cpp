// The physics looks again at a collider only when a transform along its
// chain of parents reports a change. Each way game code can move, turn,
// scale or re-parent a transform must be seen: after it, the collider's
// footprint is where its transform now says.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "physics_fixture.h"

namespace {

using namespace physics_test;

// The footprint's centre and size on the floor plane.
struct Footprint {
  float x, z, width, depth;
};

Footprint FootprintOf(const Collider& c) {
  const auto box = c.footprintBounds();
  if (!box) return {0, 0, 0, 0};
  return {(box->lower.x + box->upper.x) / 2, (box->lower.y + box->upper.y) / 2, box->upper.x - box->lower.x,
          box->upper.y - box->lower.y};
}

// Where the collider's footprint ends up, against where it should be.
void ExpectFootprint(const Collider& c, const Footprint& expected) {
  const Footprint f = FootprintOf(c);
  EXPECT_NEAR(f.x, expected.x, 1e-4f);
  EXPECT_NEAR(f.z, expected.z, 1e-4f);
  EXPECT_NEAR(f.width, expected.width, 1e-4f);
  EXPECT_NEAR(f.depth, expected.depth, 1e-4f);
}

struct Change {
  const char* what;
  // Acts on the deck (the parent), the collider's own object, or a spare
  // object placed elsewhere.
  std::function<void(Transform& deck, Transform& own, Transform& spare)> act;
  Footprint expected;
};

class PhysicsTransformChanges : public PhysicsTest {};

// A 1 x 1 static wall, child of a deck at the origin, at (2, 0) within it.
TEST_F(PhysicsTransformChanges, AStaticColliderFollowsEveryChangeAlongItsChain) {
  const std::vector<Change> changes = {
      {"deck moved",
       [](Transform& d, Transform&, Transform&) {
         d.SetPosition({0, 0, 3});
       },
       {2, 3, 1.02f, 1.02f}},
      {"deck moved locally",
       [](Transform& d, Transform&, Transform&) {
         d.SetLocalPosition({1, 0, 0});
       },
       {3, 0, 1.02f, 1.02f}},
      {"deck translated",
       [](Transform& d, Transform&, Transform&) {
         d.Translate({0, 0, -2});
       },
       {2, -2, 1.02f, 1.02f}},
      {"deck turned",
       [](Transform& d, Transform&, Transform&) { d.SetRotation(Quat::AngleAxis(180, Vec3::Up())); },
       {-2, 0, 1.02f, 1.02f}},
      {"deck turned locally",
       [](Transform& d, Transform&, Transform&) { d.SetLocalRotation(Quat::AngleAxis(180, Vec3::Up())); },
       {-2, 0, 1.02f, 1.02f}},
      {"deck turned by angles",
       [](Transform& d, Transform&, Transform&) {
         d.SetLocalEulerAngles({0, 180, 0});
       },
       {-2, 0, 1.02f, 1.02f}},
      {"deck rotated",
       [](Transform& d, Transform&, Transform&) {
         d.Rotate({0, 180, 0});
       },
       {-2, 0, 1.02f, 1.02f}},
      {"deck looking back",
       [](Transform& d, Transform&, Transform&) {
         d.LookAt({0, 0, -5});
       },
       {-2, 0, 1.02f, 1.02f}},
      {"deck scaled",
       [](Transform& d, Transform&, Transform&) {
         d.SetLocalScale({2, 1, 3});
       },
       {4, 0, 2.02f, 3.02f}},
      {"wall moved locally",
       [](Transform&, Transform& w, Transform&) {
         w.SetLocalPosition({0, 0, 4});
       },
       {0, 4, 1.02f, 1.02f}},
      {"wall scaled",
       [](Transform&, Transform& w, Transform&) {
         w.SetLocalScale({3, 1, 1});
       },
       {2, 0, 3.02f, 1.02f}},
      {"wall given another parent, local pose kept",
       [](Transform&, Transform& w, Transform& s) { w.SetParent(&s, false); },
       {2, 10, 1.02f, 1.02f}},
      {"deck put under the spare, local pose kept",
       [](Transform& d, Transform&, Transform& s) { d.SetParent(&s, false); },
       {2, 10, 1.02f, 1.02f}},
  };
  int n = 0;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const std::string tag = std::to_string(n++);
    GameObject& deck = world.CreateObject("Deck" + tag);
    GameObject& wall = world.CreateObject("Wall" + tag, &deck.transform());
    wall.transform().SetLocalPosition({2, 0, 0});
    wall.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    GameObject& spare = world.CreateObject("Spare" + tag);
    spare.transform().SetPosition({0, 0, 10});
    Frames(1);
    c.act(deck.transform(), wall.transform(), spare.transform());
    Frames(1);
    ExpectFootprint(Get<Collider>(wall), c.expected);
    world.Destroy(deck);
    world.Destroy(spare);
    world.Destroy(wall);
    Frames(1);
  }
}

// A kinematic body at (0, -5) with a 1 x 1 box on a child one metre ahead.
// The box is built in the body's frame: its own pose and every scale count.
TEST_F(PhysicsTransformChanges, AColliderOnABodysChildFollowsItsPoseInTheBody) {
  const std::vector<Change> changes = {
      {"child moved locally",
       [](Transform&, Transform& box, Transform&) {
         box.SetLocalPosition({0, 0, 2});
       },
       {0, -3, 1.02f, 1.02f}},
      {"child scaled",
       [](Transform&, Transform& box, Transform&) {
         box.SetLocalScale({2, 1, 1});
       },
       {0, -4, 2.02f, 1.02f}},
      {"body scaled",
       [](Transform& body, Transform&, Transform&) {
         body.SetLocalScale({1, 1, 2});
       },
       {0, -3, 1.02f, 2.02f}},
      {"body moved",
       [](Transform& body, Transform&, Transform&) {
         body.SetPosition({3, 0, -5});
       },
       {3, -4, 1.02f, 1.02f}},
  };
  int n = 0;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const std::string tag = std::to_string(n++);
    GameObject& body = world.CreateObject("Body" + tag);
    body.transform().SetPosition({0, 0, -5});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& box = world.CreateObject("Box" + tag, &body.transform());
    box.transform().SetLocalPosition({0, 0, 1});
    box.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    GameObject& spare = world.CreateObject("Spare" + tag);
    Frames(1);
    c.act(body.transform(), box.transform(), spare.transform());
    Frames(1);
    ExpectFootprint(Get<Collider>(box), c.expected);
    world.Destroy(body);
    world.Destroy(spare);
    Frames(1);
  }
}

// The counts move on only for a real change: a value stored again as it is
// leaves them, so whatever was built from the pose is not looked at again.
TEST(TransformChanges, CountOnlyRealChanges) {
  World world;
  GameObject& parent = world.CreateObject("Parent");
  GameObject& o = world.CreateObject("Object", &parent.transform());
  Transform& t = o.transform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(Quat::AngleAxis(30, Vec3::Up()));
  t.SetLocalScale({2, 2, 2});
  const std::uint32_t pose = t.poseChanges(), scale = t.scaleChanges();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalRotation(Quat::AngleAxis(30, Vec3::Up()));
  t.SetLocalScale({2, 2, 2});
  t.SetPosition(t.position());
  EXPECT_EQ(t.poseChanges(), pose);
  EXPECT_EQ(t.scaleChanges(), scale);
  t.SetLocalPosition({1, 2, -3});
  EXPECT_EQ(t.poseChanges(), pose + 1);
  t.SetLocalScale({2, 1, 2});
  EXPECT_EQ(t.scaleChanges(), scale + 1);
  // Zero and minus zero differ in their bits: counted.
  t.SetLocalPosition({1, 2, -0.0f});
  t.SetLocalPosition({1, 2, 0.0f});
  EXPECT_EQ(t.poseChanges(), pose + 3);
  t.SetParent(nullptr);
  EXPECT_GT(t.poseChanges(), pose + 3);
  EXPECT_GT(t.scaleChanges(), scale + 1);

  // Reported to the world once asked, a real change at a time, the layer too.
  const std::uint64_t before = world.reportedChanges();
  t.SetLocalPosition({5, 0, 0});
  EXPECT_EQ(world.reportedChanges(), before) << "not asked yet";
  t.ReportChangesToWorld();
  t.SetLocalPosition({5, 0, 0});
  o.SetLayer(o.layer());
  EXPECT_EQ(world.reportedChanges(), before);
  t.SetLocalPosition({6, 0, 0});
  t.SetLocalScale({1, 1, 1});
  t.Rotate({0, 10, 0});
  o.SetLayer(3);
  t.SetParent(&parent.transform());
  EXPECT_GE(world.reportedChanges(), before + 5);
}

}  // namespace

namespace {

using namespace physics_test;

// Deeper than the chain a collider keeps: such a wall is looked at every
// step, also while every other static collider is passed over.
TEST_F(PhysicsTransformChanges, AStaticColliderDeeperThanTheKeptChainFollowsItsRoot) {
  Transform* parent = nullptr;
  GameObject* root = nullptr;
  for (int i = 0; i < 6; ++i) {
    GameObject& o = world.CreateObject("Level" + std::to_string(i), parent);
    if (!root) root = &o;
    parent = &o.transform();
  }
  GameObject& wall = world.CreateObject("Wall", parent);
  wall.transform().SetLocalPosition({2, 0, 0});
  wall.AddComponent<BoxCollider>(Vec3{1, 1, 1});
  Wall("Other", {-5, 0, 0}, {1, 1, 1});
  Frames(3);
  ExpectFootprint(Get<Collider>(wall), {2, 0, 1.02f, 1.02f});
  // The root is not among the transforms the wall keeps, and reports no change.
  root->transform().SetPosition({0, 0, 3});
  Frames(1);
  ExpectFootprint(Get<Collider>(wall), {2, 3, 1.02f, 1.02f});
  root->transform().SetPosition({1, 0, 3});
  Frames(1);
  ExpectFootprint(Get<Collider>(wall), {3, 3, 1.02f, 1.02f});
}

}  // namespace
