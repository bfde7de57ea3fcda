/*
 * Assembles the bonus round in which crewmates throw fruits down the room at the impostor. The
 * world is built in code on the x/z plane, with y as height, from the room constants below.
 * BuildMiniGameScene runs the steps in order: templates and contact rules, then camera, room and
 * manager, then the characters, and the screen last. The helpers share no variables; they meet
 * through the World, the constants and the physics layers, so an object put on another layer
 * changes what it can touch.
 */
#include "Scenes/MiniGameScene.h"
#include "Scenes/PhysicsLayers.h"

#include <string>

#include "Level/BeanRenderer.h"
#include "Level/HandController.h"
#include "Level/PlayerDecorator.h"
#include "MiniGame/CrewmateMiniGame.h"
#include "MiniGame/FruitCatcher.h"
#include "MiniGame/KnifeSwing.h"
#include "MiniGame/MiniGameManager.h"
#include "MiniGame/PlayerMiniGame.h"
#include "Scenes/CharacterModels.h"
#include "Scenes/MiniGameScreen.h"
#include "Scenes/MiniGameTemplates.h"
#include "Scenes/ScreenKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::ShapeRenderer;
using eng::World;
using kit::Shape;

// The room, in world units: the impostor slides along a rail near the
// bottom, the throwers walk rows near the top between the side walls.
constexpr float kHalfWidth = 2.0f;  // inner face of the side walls
// Walls are centred half a thickness beyond the inner face, at x = 2.0 + 0.3 = 2.3, so a thicker
// wall grows outward and leaves the playing width alone.
constexpr float kWallThickness = 0.6f;
// Bottom and top give the floor, the tiles and the side walls one shared height of 10.8, centred
// on z = 1.2.
constexpr float kFloorBottom = -4.2f;
constexpr float kFloorTop = 6.6f;
constexpr float kImpostorZ = -1.3f;
constexpr float kCatcherZ = -2.55f;
constexpr float kCameraZ = 1.3f;
constexpr float kCameraSize = 4.6f;

// Start position and pace of one thrower. The x must leave room for the 0.38 collider inside the
// walls, so its size stays below 1.62; z is the row the thrower keeps, since its body is frozen on
// that axis.
struct ThrowerSpot {
  float x, z;
  float speed;  // times the physics step
  const char* color;
};
// The rows are 0.85 apart, a little more than a thrower's 0.76 diameter, so throwers passing one
// another do not overlap. Another entry here adds another thrower without further changes.
const ThrowerSpot kThrowers[] = {
    {-0.9f, 2.0f, 95, "green"},
    {0.8f, 2.85f, 115, "yellow"},
    {-0.2f, 3.7f, 80, "cyan"},
};

// Contacts are limited to what the game needs: throwers meet the walls that
// turn them, fruits meet the impostor and the catcher, nothing else.
void ConfigurePhysics(World& world) {
  // A world without a physics system keeps its objects but gets no contact rules.
  eng::PhysicsSystem* physics = eng::PhysicsSystem::Of(world);
  if (!physics) return;
  auto allowed = [](int a, int b) {
    auto pair = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(kLayerThrower, kLayerBoundary) || pair(kLayerFruit, kLayerMiniImpostor) ||
           pair(kLayerFruit, kLayerFruitCatcher);
  };
  // Both allowed and refused pairs are written, so earlier settings for these four layers do not
  // linger. Fruits, for example, end up meeting neither each other nor the walls. The impostor's
  // layer is missing from the list because its pairs with these four are written from their side;
  // its pairs with other layers stay as they were.
  for (int own : {kLayerFruit, kLayerBoundary, kLayerThrower, kLayerFruitCatcher})
    for (int layer = 0; layer < eng::PhysicsSystem::kLayerCount; ++layer)
      physics->SetLayerCollision(own, layer, allowed(own, layer));
}

void BuildRoom(World& world) {
  GameObject& room = world.CreateObject("Room");
  const float height = kFloorTop - kFloorBottom;
  const float midZ = (kFloorTop + kFloorBottom) * 0.5f;
  GameObject& floor = world.CreateObject("Floor", &room.transform());
  floor.transform().SetPosition({0, 0, midZ});
  Shape(floor, ShapeRenderer::Shape::Rect, {kHalfWidth * 2, height}, Color::Rgb(148, 156, 172), 0);
  // The level's checkered tiles, so the bonus room reads as part of the ship.
  const int cols = static_cast<int>(kHalfWidth * 2 / 0.8f);
  // The cast drops the half row and the added one covers it: 10.8 / 0.8 = 13.5 gives 13, then 14
  // rows. They reach z = 7.0, slightly past the floor's top at 6.6. Across, 4.0 / 0.8 gives 5
  // columns that fit exactly.
  const int rows = static_cast<int>(height / 0.8f) + 1;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      // Half of the squares are left as bare floor, which supplies the second colour: row 0 gets
      // tiles in columns 0, 2 and 4, row 1 in columns 1 and 3.
      if ((row + col) % 2 != 0) continue;
      GameObject& t = world.CreateObject("Tile", &room.transform());
      t.transform().SetPosition({-kHalfWidth + 0.4f + 0.8f * static_cast<float>(col), 0,
                                 kFloorBottom + 0.4f + 0.8f * static_cast<float>(row)});
      Shape(t, ShapeRenderer::Shape::Rect, {0.77f, 0.77f}, Color::Rgb(138, 146, 162), 0, 1);
    }
  // The serving counter the throwers work behind.
  GameObject& counter = world.CreateObject("Counter", &room.transform());
  counter.transform().SetPosition({0, 0, 4.4f});
  auto& top =
      Shape(counter, ShapeRenderer::Shape::RoundedRect, {kHalfWidth * 2 - 0.1f, 0.5f}, Color::Rgb(92, 100, 124), 1);
  top.cornerRadius = 0.12f;
  top.outlineWidth = 0.05f;
  top.outlineColor = Color::Rgb(40, 44, 58);
  for (int i = 0; i < 4; ++i) {
    GameObject& crate = world.CreateObject("Crate", &counter.transform());
    // Centres run from -1.45 to 1.46, so crates 0.7 wide stay within the 3.9 wide counter. The
    // loop count must match the four fruit colours, which are indexed by crate.
    crate.transform().SetLocalPosition({-1.45f + 0.97f * static_cast<float>(i), 0, 0.02f});
    const Color fruitColors[] = {Color::Rgb(220, 40, 50), Color::Rgb(250, 150, 20), Color::Rgb(60, 160, 60),
                                 Color::Rgb(250, 220, 60)};
    auto& box = Shape(crate, ShapeRenderer::Shape::RoundedRect, {0.7f, 0.36f}, Color::Rgb(150, 105, 60), 1, 1);
    box.cornerRadius = 0.06f;
    for (int k = 0; k < 3; ++k) {
      GameObject& pile = world.CreateObject("Pile", &crate.transform());
      pile.transform().SetLocalPosition({-0.2f + 0.2f * static_cast<float>(k), 0, 0.02f * static_cast<float>(k % 2)});
      Shape(pile, ShapeRenderer::Shape::Ellipse, {0.2f, 0.2f}, fruitColors[i], 1, 2);
    }
  }
  // The rail the impostor slides on, as wide as its reach.
  GameObject& rail = world.CreateObject("Rail", &room.transform());
  rail.transform().SetPosition({0, 0, kImpostorZ});
  // The 2.7 of travel (1.35 to either side) plus 0.9 makes a track 3.6 long. The extra 0.45 at
  // each end equals the impostor's collider radius, so its body still rests on the rail at the
  // limits.
  auto& track = Shape(rail, ShapeRenderer::Shape::Capsule, {1.35f * 2 + 0.9f, 0.9f}, Color::Rgb(110, 118, 138), 1);
  track.outlineWidth = 0.05f;
  track.outlineColor = Color::Rgb(80, 86, 104);
  GameObject& groove = world.CreateObject("Groove", &rail.transform());
  Shape(groove, ShapeRenderer::Shape::Capsule, {1.35f * 2 + 0.3f, 0.12f}, Color::Rgb(70, 76, 96), 1, 1);
  // The hatch behind the impostor that swallows missed fruits.
  GameObject& hatch = world.CreateObject("FruitCatcher", &room.transform());
  hatch.SetLayer(kLayerFruitCatcher);
  hatch.transform().SetPosition({0, 0, kCatcherZ});
  auto& pit = Shape(hatch, ShapeRenderer::Shape::RoundedRect, {kHalfWidth * 2 - 0.2f, 0.7f}, Color::Rgb(40, 44, 58), 1);
  pit.cornerRadius = 0.15f;
  for (int k = 0; k < 6; ++k) {
    GameObject& stripe = world.CreateObject("Stripe", &hatch.transform());
    stripe.transform().SetLocalPosition({-1.5f + 0.6f * static_cast<float>(k), 0, 0});
    stripe.transform().SetLocalEulerAngles({0, 35, 0});
    Shape(stripe, ShapeRenderer::Shape::Rect, {0.16f, 0.8f}, Color::Rgb(232, 190, 60), 1, 1);
  }
  // Eight units wide, twice the room, because fruits do not collide with the walls and may leave
  // sideways. As a trigger it detects them without stopping them.
  hatch.AddComponent<eng::BoxCollider>(eng::Vec3{kHalfWidth * 4, 2, 0.7f}).SetIsTrigger(true);
  hatch.AddComponent<FruitCatcher>();

  // Side walls: the throwers turn back where they meet them.
  for (int side = -1; side <= 1; side += 2) {
    GameObject& wall = world.CreateObject(side < 0 ? "WallLeft" : "WallRight");
    wall.SetTag("Boundary");
    wall.SetLayer(kLayerBoundary);
    wall.transform().SetPosition({static_cast<float>(side) * (kHalfWidth + kWallThickness * 0.5f), 0, midZ});
    auto& look = Shape(wall, ShapeRenderer::Shape::Rect, {kWallThickness, height}, Color::Rgb(58, 66, 88), 3);
    look.outlineWidth = 0.06f;
    look.outlineColor = Color::Rgb(34, 38, 52);
    // A solid collider, not a trigger, so a thrower is physically held at the inner face.
    wall.AddComponent<eng::BoxCollider>(eng::Vec3{kWallThickness, 2, height});
    // Wide enough to fill the screen's edge beyond the wall.
    GameObject& outside = world.CreateObject("Outside", &wall.transform());
    // The wall's outer face is at 2.6, and this 2.0 wide panel is centred 1.3 beyond the wall's
    // centre, at 3.6, so it starts exactly where the wall ends.
    outside.transform().SetLocalPosition({static_cast<float>(side) * (kWallThickness * 0.5f + 1.0f), 0, 0});
    Shape(outside, ShapeRenderer::Shape::Rect, {2.0f, height}, Color::Rgb(30, 34, 52), 3, -1);
  }
}

// Creates one body per table entry, all sharing a single loaded animator controller. If that
// controller fails to load, the throwers are still built, only without an Animator.
void BuildThrowers(World& world) {
  auto controller = eng::AnimatorController::Load("Animators/Crewmate");
  int index = 0;
  for (const ThrowerSpot& spot : kThrowers) {
    GameObject& c = world.CreateObject("Thrower" + std::to_string(index++));
    c.SetLayer(kLayerThrower);
    c.transform().SetPosition({spot.x, 0, spot.z});
    c.transform().SetEulerAngles({0, 180, 0});  // facing the impostor
    c.AddComponent<BeanRenderer>().color = CrewColor(spot.color);
    c.AddComponent<eng::SphereCollider>(0.38f);
    auto& rb = c.AddComponent<eng::Rigidbody>();
    // Frozen rotation keeps a thrower facing the impostor after it hits a wall, and the frozen z
    // keeps it in its row, which leaves x as its free ground direction.
    rb.SetConstraints(eng::RigidbodyConstraints::FreezeRotation | eng::RigidbodyConstraints::FreezePositionZ);
    // Once the game ends nothing drives them: they coast to a stop.
    rb.SetDrag(3.0f);
    if (controller) c.AddComponent<eng::Animator>(controller);
    auto& thrower = c.AddComponent<CrewmateMiniGame>();
    thrower.speed = spot.speed;
    thrower.fruits = FruitTemplatePaths();
  }
}

// Builds the impostor with its hats and weapon hand as children, so both follow it along the rail.
// The joystick is passed in and must already exist.
GameObject& BuildImpostor(World& world, eng::Joystick& joystick) {
  GameObject& p = world.CreateObject("Imposter");
  p.SetLayer(kLayerMiniImpostor);
  p.transform().SetPosition({0, 0, kImpostorZ});
  auto& bean = p.AddComponent<BeanRenderer>();
  bean.color = Color::Rgb(197, 17, 17);
  bean.sortingOrder = 2;
  p.AddComponent<eng::SphereCollider>(0.45f).SetIsTrigger(true);
  // Kinematic, so physics contacts and forces do not push it off the rail; its collider is a
  // trigger and only reports the fruits it overlaps.
  p.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
  if (auto controller = eng::AnimatorController::Load("Animators/Impostor")) p.AddComponent<eng::Animator>(controller);
  p.AddComponent<PlayerMiniGame>().joystick = joystick;
  // The player's hat and suit come along to the bonus game.
  GameObject& hats = world.CreateObject("Hats", &p.transform());
  art::BuildHatModels(world, hats.transform());
  auto& looks = p.AddComponent<PlayerDecorator>();
  looks.skin = bean;
  looks.hatPoint = hats.transform();
  // Must come after the hat models are built and both skin and hatPoint are set, as it dresses the
  // character through them.
  looks.ApplyCharacterData();

  // The weapon hand stays out in the bonus game; its stab lands the slash.
  GameObject& hand = world.CreateObject("Hand", &p.transform());
  hand.SetLayer(kLayerMiniImpostor);
  hand.transform().SetLocalPosition({0.32f, 0, 0.42f});
  // Blade, grip and fist are three shapes on the one hand object, set apart by their offsets, so
  // animating the hand moves them as one piece.
  auto& blade = Shape(hand, ShapeRenderer::Shape::Capsule, {0.1f, 0.46f}, Color::Rgb(215, 225, 235), 2, 4);
  blade.offset = {0.02f, 0.26f};
  blade.outlineWidth = 0.025f;
  blade.outlineColor = Color::Rgb(40, 44, 56);
  Shape(hand, ShapeRenderer::Shape::RoundedRect, {0.12f, 0.2f}, Color::Rgb(120, 70, 40), 2, 5).offset = {0.02f, 0.02f};
  Shape(hand, ShapeRenderer::Shape::Ellipse, {0.24f, 0.24f}, Color::Rgb(197, 17, 17), 2, 6).offset = {0, -0.08f};
  if (auto controller = eng::AnimatorController::Load("Animators/Hand")) hand.AddComponent<eng::Animator>(controller);
  hand.AddComponent<HandController>();
  hand.AddComponent<KnifeSwing>();
  return p;
}

void BuildCamera(World& world) {
  GameObject& cam = world.CreateObject("Main Camera");
  cam.transform().SetPosition({0, 20, kCameraZ});
  auto& camera = cam.AddComponent<eng::Camera>();
  camera.orthographicSize = kCameraSize;
  camera.backgroundColor = Color::Rgb(12, 14, 26);
}

}  // namespace

// The joystick is created just before the impostor, which takes a reference to it. Contact rules
// are set before the first collider exists, so no object starts out under other rules.
void BuildMiniGameScene(World& world) {
  RegisterMiniGameTemplates(world);
  ConfigurePhysics(world);
  BuildCamera(world);
  BuildRoom(world);
  world.CreateObject("MiniGameManager").AddComponent<MiniGameManager>();
  BuildThrowers(world);
  eng::Joystick& joystick = world.CreateObject("Joystick").AddComponent<eng::Joystick>();
  BuildImpostor(world, joystick);
  BuildMiniGameScreen(world);
}

}  // namespace game
