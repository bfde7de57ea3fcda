// How bodies move: velocity, kinematic pushing, constraints, MovePosition,
// teleports made by game code, and a vent trip through a wall.
#include "physics_fixture.h"

using namespace eng;
using physics_test::ContactLog;
using physics_test::Get;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, VelocityMovesTransformInThePlaneOnly) {
  GameObject& body = Mover("Impostor", {1, 0.25f, 2}, {3, 7, -4});
  Frames(50);  // one second
  const Vec3 p = body.transform().position();
  EXPECT_NEAR(p.x, 4.0f, 1e-3f);
  EXPECT_FLOAT_EQ(p.y, 0.25f);
  EXPECT_NEAR(p.z, -2.0f, 1e-3f);
  EXPECT_EQ(Get<Rigidbody>(body).velocity().y, 0.0f);
}

TEST_F(PhysicsTest, TransformMovedByGameCodeTeleportsTheBody) {
  GameObject& body = Mover("Impostor", {0, 0, 0}, {0, 0, 0});
  Frames(1);
  body.transform().SetPosition({20, 1, 5});  // as the knife slide or a vent exit does
  Frames(2);
  EXPECT_NEAR(body.transform().position().x, 20.0f, 1e-4f);
  EXPECT_NEAR(body.transform().position().z, 5.0f, 1e-4f);
  // The body is really there: a wall next to it now stops it.
  Wall("Wall", {22, 0, 5}, {1, 1, 4});
  Get<physics_test::Driver>(body).velocity = {5, 0, 0};
  Frames(30);
  EXPECT_NEAR(body.transform().position().x, 21.0f, 0.03f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicAndPassesWalls) {
  GameObject& crew = world.CreateObject("Crewmate");
  crew.AddComponent<Rigidbody>().SetIsKinematic(true);
  crew.AddComponent<SphereCollider>(0.5f);
  auto& crewLog = crew.AddComponent<ContactLog>();
  Wall("Thin", {1, 0, 0}, {0.2f, 1, 4});  // across the crewmate's way
  Wall("Wall", {6, 0, 0}, {1, 1, 4});
  GameObject& crate = world.CreateObject("Crate");
  crate.transform().SetPosition({2.2f, 0, 0});
  crate.AddComponent<Rigidbody>();
  crate.AddComponent<SphereCollider>(0.5f);
  // Walked by navigation: the transform moves 0.05 m per frame, to x = 4.
  for (int i = 0; i < 80; ++i) {
    crew.transform().SetPosition({0.05f * static_cast<float>(i + 1), 0, 0});
    world.Step(0.02f);
  }
  Frames(50);
  EXPECT_FLOAT_EQ(crew.transform().position().x, 4.0f) << "the thin wall did not stop it";
  EXPECT_EQ(crewLog.Count("CollisionEnter Thin"), 0) << "kinematic and static never touch";
  EXPECT_GE(crewLog.Count("CollisionEnter Crate"), 1);
  // The crate was shoved ahead and slid on until the far wall held it.
  EXPECT_NEAR(crate.transform().position().x, 5.0f, 0.03f);
}

TEST_F(PhysicsTest, FrozenBodyIsNotPushed) {
  GameObject& crew = world.CreateObject("Crewmate");
  crew.transform().SetPosition({3, 0, 0});
  auto& rb = crew.AddComponent<Rigidbody>();
  crew.AddComponent<SphereCollider>(0.5f);
  GameObject& body = Mover("Impostor", {0, 0, 0}, {5, 0, 0});
  rb.SetConstraints(RigidbodyConstraints::FreezeAll);  // a crewmate done with its tasks
  Frames(60);
  EXPECT_FLOAT_EQ(crew.transform().position().x, 3.0f);
  EXPECT_NEAR(body.transform().position().x, 2.0f, 0.03f);
  EXPECT_EQ(LogOf(body).Count("CollisionEnter Crewmate"), 1) << "still a solid contact";
}

TEST_F(PhysicsTest, FrozenAxisStaysWhileTheOtherMoves) {
  GameObject& body = Mover("Thrower", {0, 0, 0}, {2, 0, 3});
  Get<Rigidbody>(body).SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
  Frames(50);
  EXPECT_NEAR(body.transform().position().x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(body.transform().position().z, 0.0f);
  EXPECT_EQ(Get<Rigidbody>(body).velocity().z, 0.0f);
}

TEST_F(PhysicsTest, RotationFollowsContactsUnlessFrozen) {
  // A box spun by its angular velocity turns its transform about world up.
  GameObject& fruit = world.CreateObject("Fruit");
  auto& rb = fruit.AddComponent<Rigidbody>();
  fruit.AddComponent<BoxCollider>(Vec3{0.3f, 0.3f, 0.3f});
  rb.SetAngularDrag(0);
  rb.SetAngularVelocity(90);
  Frames(50);
  EXPECT_NEAR(fruit.transform().rotation().Yaw(), 90.0f, 0.5f);
  rb.SetConstraints(RigidbodyConstraints::FreezeRotationY);
  rb.SetAngularVelocity(90);
  Frames(50);
  EXPECT_NEAR(fruit.transform().rotation().Yaw(), 90.0f, 0.5f);
}

TEST_F(PhysicsTest, MovePositionReachesTargetAndIsBlockedForDynamic) {
  GameObject& kin = world.CreateObject("Door");
  auto& k = kin.AddComponent<Rigidbody>();
  k.SetIsKinematic(true);
  kin.AddComponent<BoxCollider>(Vec3{1, 1, 1});
  k.MovePosition({1.5f, 9, 0.5f});
  Frames(1);
  EXPECT_FLOAT_EQ(kin.transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(kin.transform().position().y, 0.0f) << "height ignored";
  EXPECT_FLOAT_EQ(kin.transform().position().z, 0.5f);
  k.MovePosition({-20, 0, 0.5f});  // too far for one step: it jumps
  Frames(1);
  EXPECT_FLOAT_EQ(kin.transform().position().x, -20.0f);

  Wall("Wall", {5, 0, 0}, {1, 1, 4});
  GameObject& body = Mover("Impostor", {3, 0, 0}, {0, 0, 0});
  Get<Rigidbody>(body).MovePosition({4.8f, 0, 0});
  Frames(1);
  EXPECT_LT(body.transform().position().x, 4.05f);
  EXPECT_NEAR(Get<Rigidbody>(body).velocity().x, 0.0f, 1e-4f) << "the velocity is left as it was before the move";
}

TEST_F(PhysicsTest, VentTripAsTriggerWithGravityOffIsNotPushedOrBlocked) {
  // The impostor hides: collider a trigger, gravity off, moved by its transform.
  Wall("Wall", {3, 0, 0}, {1, 1, 4});
  GameObject& crew = world.CreateObject("Crewmate");
  crew.transform().SetPosition({1.5f, 0, 0});
  crew.AddComponent<Rigidbody>().SetIsKinematic(true);
  crew.AddComponent<SphereCollider>(0.5f);
  GameObject& body = Mover("Impostor", {0, 0.5f, 0}, {0, 0, 0});
  auto& rb = Get<Rigidbody>(body);
  Get<Collider>(body).SetIsTrigger(true);
  rb.SetUseGravity(false);
  const Vec3 destination{6, 0.5f, 0};
  for (int i = 0; i < 80 && Distance(body.transform().position(), destination) > 0.3f; ++i) {
    body.transform().SetPosition(Lerp(body.transform().position(), destination, 0.2f));
    world.Step(0.02f);
  }
  body.transform().SetPosition(destination);
  rb.SetUseGravity(true);
  Get<Collider>(body).SetIsTrigger(false);
  Frames(3);
  EXPECT_EQ(body.transform().position(), destination);
  EXPECT_FLOAT_EQ(crew.transform().position().x, 1.5f);
  EXPECT_EQ(LogOf(body).Count("CollisionEnter Wall"), 0);
  EXPECT_EQ(LogOf(body).Count("CollisionEnter Crewmate"), 0);
  EXPECT_TRUE(rb.useGravity());
}

TEST_F(PhysicsTest, ChildColliderMovesWithItsBodyAndFollowsItsOffset) {
  GameObject& root = world.CreateObject("Impostor");
  auto& rb = root.AddComponent<Rigidbody>();
  GameObject& bumper = world.CreateObject("Bumper", &root.transform());
  bumper.transform().SetLocalPosition({1, 0, 0});
  bumper.AddComponent<BoxCollider>(Vec3{0.5f, 1, 0.5f});
  Wall("Wall", {4, 0, 0}, {1, 1, 4});
  root.AddComponent<physics_test::Driver>(Vec3{5, 0, 0});
  Frames(40);
  // The bumper (1 m ahead, 0.25 half width) meets the wall face at 3.5.
  EXPECT_NEAR(root.transform().position().x, 2.25f, 0.03f);
  EXPECT_EQ(Get<Collider>(bumper).attachedRigidbody(), &rb);

  // Moving the child within the body moves the shape.
  bumper.transform().SetLocalPosition({0, 0, 3});
  Frames(20);
  EXPECT_GT(root.transform().position().x, 3.0f) << "nothing ahead any more";
}

TEST_F(PhysicsTest, ColliderBecomesStaticWhenItsBodyGoes) {
  GameObject& crate = world.CreateObject("Crate");
  crate.AddComponent<BoxCollider>(Vec3{1, 1, 1});
  auto& rb = crate.AddComponent<Rigidbody>();  // added after the collider
  EXPECT_EQ(Get<Collider>(crate).attachedRigidbody(), &rb);
  EXPECT_EQ(physics.bodyCount(), 1);
  world.Destroy(rb);
  Frames(1);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(Get<Collider>(crate).attachedRigidbody(), nullptr);
  GameObject& body = Mover("Impostor", {-3, 0, 0}, {5, 0, 0});
  Frames(40);
  EXPECT_NEAR(body.transform().position().x, -1.0f, 0.03f) << "the crate is a wall now";
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransform) {
  GameObject& door = Wall("Door", {3, 0, 0}, {1, 1, 4});
  GameObject& body = Mover("Impostor", {0, 0, 0}, {5, 0, 0});
  Frames(30);
  EXPECT_NEAR(body.transform().position().x, 2.0f, 0.03f);
  door.transform().SetPosition({3, 0, 10});  // the door slides open
  Frames(20);
  EXPECT_GT(body.transform().position().x, 3.5f);
}

TEST_F(PhysicsTest, ObjectsBuiltBeforeThePhysicsJoinAtTheFirstStep) {
  PhysicsSystem late;
  World other;  // no physics yet when its objects are made
  GameObject& wall = other.CreateObject("Wall");
  wall.transform().SetPosition({3, 0, 0});
  wall.AddComponent<BoxCollider>(Vec3{1, 1, 4});
  GameObject& body = other.CreateObject("Impostor");
  body.AddComponent<Rigidbody>();
  body.AddComponent<SphereCollider>(0.5f);
  body.AddComponent<physics_test::Driver>(Vec3{5, 0, 0});
  other.AddSystem(late);
  for (int i = 0; i < 40; ++i) other.Step(0.02f);
  EXPECT_EQ(late.colliderCount(), 2);
  EXPECT_NEAR(body.transform().position().x, 2.0f, 0.03f);
}

TEST_F(PhysicsTest, CapsuleLyingDownHasRoundedLongFootprint) {
  GameObject& log = world.CreateObject("Log");
  log.AddComponent<CapsuleCollider>(0.5f, 4.0f, 0);      // along x, 4 m long
  GameObject& a = Mover("A", {1.5f, 0, -3}, {0, 0, 5});  // meets the flat side
  GameObject& b = Mover("B", {4, 0, 0}, {-5, 0, 0});     // meets the round end at x = 2
  Frames(60);
  EXPECT_NEAR(a.transform().position().z, -1.0f, 0.03f);
  EXPECT_NEAR(b.transform().position().x, 2.5f, 0.03f);
}
