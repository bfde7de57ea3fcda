/*
 * Turns one level's text layout into a scene: ship, consoles, doors, vents, key spots, crew,
 * impostor and camera. Content is loaded and the walkable floor built first, and a failure in
 * either leads to the broken level screen before any level object exists. After that the order
 * follows what each part needs: the interface supplies the impostor's joystick, and the camera
 * needs the impostor to follow. The builders share no state of their own; they read the layout and
 * theme and connect components by assigning references. Positions lie in the x and z plane, with y
 * as height.
 */
#include "Scenes/LevelScene.h"
#include "Scenes/PhysicsLayers.h"

#include <string>

#include "Art/DoorMark.h"
#include "Art/KillEffects.h"
#include "Art/LevelTheme.h"
#include "Art/ReachRing.h"
#include "Config/GameConfig.h"
#include "Level/BeanRenderer.h"
#include "Level/CamerController.h"
#include "Level/CrewColors.h"
#include "Level/CrewMateManager.h"
#include "Level/CrewPalette.h"
#include "Level/Framing.h"
#include "Level/GameManager.h"
#include "Level/HandController.h"
#include "Level/LevelLayout.h"
#include "Level/LevelNav.h"
#include "Level/NpcController.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerController.h"
#include "Level/PlayerDecorator.h"
#include "Level/PlayerProgressController.h"
#include "Level/UiManager.h"
#include "MainGame/DoorController.h"
#include "MainGame/KeyCreator.h"
#include "MainGame/SlidingDoor.h"
#include "MainGame/VentController.h"
#include "MainGame/VentManager.h"
#include "Scenes/BrokenLevelScreen.h"
#include "Scenes/CharacterModels.h"
#include "Scenes/LevelTemplates.h"
#include "Scenes/LevelUi.h"
#include "Scenes/PlayableLevel.h"
#include "Scenes/ScreenKit.h"
#include "Task/TaskManager.h"
#include "UI/GamePlayUIControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::ShapeRenderer;
using eng::Vec2;
using eng::Vec3;
using eng::World;
using kit::Shape;

// How high the camera hangs over the floor; only its offset matters.
constexpr float kCameraHeight = 20.0f;
constexpr float kFloorBleed = 0.06f;      // metres each piece of floor reaches past its tiles
constexpr float kWallEdge = 0.06f;        // the walls' outline
constexpr float kImpostorSpeed = 260.0f;  // times the physics step: about 5.2 m/s

// The result may be null, so callers test it before adding an Animator; without one the object is
// still built.
std::shared_ptr<const eng::AnimatorController> Controller(const char* path) {
  return eng::AnimatorController::Load(path);
}

// Halfway between the centres of the two opposite corner tiles. Columns 2 to 5 give a point midway
// between columns 3 and 4; for a single tile both corners are the same and the centre is that
// tile's own.
Vec3 RectCenter(const LevelLayout& l, const TileRect& r) {
  const Vec3 a = l.TileCenter(r.col, r.row);
  const Vec3 b = l.TileCenter(r.col + r.cols - 1, r.row + r.rows - 1);
  return (a + b) * 0.5f;
}

// --- the ship ------------------------------------------------------------------

// The crew's walkable floor, made before any object of the level: a level
// whose floor cannot carry routes is refused whole, not half built.
bool BuildWalkableFloor(World& world, int levelNumber, std::string_view levelText, const LevelLayout& l) {
  // A world without a navigation system counts as success: there is nothing to load routes into,
  // and the level is still built.
  auto* nav = eng::NavigationSystem::Of(world);
  return !nav || LoadLevelNav(*nav, levelNumber, levelText, l);
}

void BuildShip(World& world, const LevelLayout& l, const LevelTheme& theme) {
  GameObject& ship = world.CreateObject("Ship");
  for (const TileRect& r : l.floors) {
    GameObject& f = world.CreateObject("Floor", &ship.transform());
    f.transform().SetPosition(RectCenter(l, r));
    const Vec2 size{static_cast<float>(r.cols), static_cast<float>(r.rows)};
    // The floor never changes during a level: it is drawn once and copied.
    // A little wider than its tiles: neighbouring pieces of floor overlap
    // instead of meeting edge to edge, where a pixel rounded apart showed
    // space through the deck as a thin line. Walls cover the overlap.
    Shape(f, ShapeRenderer::Shape::Rect, size + Vec2{kFloorBleed, kFloorBleed}, theme.floor, 0).isStatic = true;
  }
  // Floor tiles: a faint grid that makes movement readable.
  for (int row = 0; row < l.rows; ++row)
    for (int col = 0; col < l.cols; ++col) {
      // Only walkable tiles with an even row and column sum get a plate, which makes a
      // checkerboard: (0, 0) and (1, 1) are drawn, (0, 1) is left bare.
      if (!l.Walkable(col, row) || (row + col) % 2 != 0) continue;
      GameObject& t = world.CreateObject("Tile", &ship.transform());
      t.transform().SetPosition(l.TileCenter(col, row));
      Shape(t, ShapeRenderer::Shape::Rect, {0.96f, 0.96f}, theme.tile, 0, 1).isStatic = true;
    }
  for (const TileRect& r : l.walls) {
    GameObject& w = world.CreateObject("Wall", &ship.transform());
    const Vec3 c = RectCenter(l, r);
    w.transform().SetPosition(c);
    const Vec2 size{static_cast<float>(r.cols), static_cast<float>(r.rows)};
    // The outline goes under every wall's top, so it shows only where a wall
    // meets floor, not where two pieces of one wall meet.
    GameObject& edge = world.CreateObject("Edge", &w.transform());
    // The edge is added twice because the size spans both sides: a wall of 1 by 3 gets an outline
    // of 1.12 by 3.12, which shows 0.06 all round.
    Shape(edge, ShapeRenderer::Shape::Rect, size + Vec2{2 * kWallEdge, 2 * kWallEdge}, theme.wallEdge, 3, 0);
    Shape(w, ShapeRenderer::Shape::Rect, size, theme.wall, 3, 1);
    // The drawn size is flat, so its second number becomes the collider's depth along z; the 2 is
    // height along y.
    w.AddComponent<eng::BoxCollider>(Vec3{size.x, 2, size.y});
  }
}

// Consoles become children of the manager in the order of l.tasks, so Task0 is the layout's first
// task point. Keep that order, since names and child positions both follow it.
void BuildTasks(World& world, const LevelLayout& l, const LevelTheme& theme) {
  GameObject& manager = world.CreateObject("TaskManager");
  manager.AddComponent<TaskManager>();
  for (std::size_t i = 0; i < l.tasks.size(); ++i) {
    GameObject& t = world.CreateObject("Task" + std::to_string(i), &manager.transform());
    t.transform().SetPosition(l.tasks[i]);
    // A console: a dark desk with a glowing screen.
    auto& desk = Shape(t, ShapeRenderer::Shape::RoundedRect, {0.8f, 0.55f}, Color::Rgb(70, 78, 96), 1);
    desk.cornerRadius = 0.1f;
    desk.outlineWidth = 0.04f;
    desk.outlineColor = Color::Rgb(30, 34, 46);
    GameObject& screen = world.CreateObject("Screen", &t.transform());
    auto& glow = Shape(screen, ShapeRenderer::Shape::RoundedRect, {0.56f, 0.3f}, theme.glow, 1, 1);
    glow.cornerRadius = 0.06f;
    // The screen keeps its full colour whatever the ambient light, unlike the desk below it.
    glow.affectedByAmbient = false;
  }
}

// Each door is a fixed parent with two children: a solid panel that slides and a trigger zone that
// stays in the doorway. The controller, the slide and the mark sit on the parent and reach the
// panel or the controller by reference.
void BuildDoors(World& world, const LevelLayout& l) {
  // Loaded once and shared by all the doors of the level.
  auto controller = Controller("Animators/Door");
  for (std::size_t i = 0; i < l.doors.size(); ++i) {
    const DoorSpot& d = l.doors[i];
    GameObject& door = world.CreateObject("Door" + std::to_string(i));
    door.transform().SetPosition(l.TileCenter(d.col, d.row));
    auto& dc = door.AddComponent<DoorController>();
    dc.canOpen = d.canOpen;
    dc.startState = d.startsOpen ? START_STATE::OPEN : START_STATE::CLOSE;
    if (controller) door.AddComponent<eng::Animator>(controller);
    // The panel slides along the doorway into the wall beside it.
    GameObject& panel = world.CreateObject("Panel", &door.transform());
    // Panel and zone carry different tags, so code that meets a collider can tell the solid part
    // from the trigger.
    panel.SetTag("Door");
    // The long side lies along the doorway: 1 by 0.35 when it runs across x, 0.35 by 1 otherwise.
    // The drawing, the collider and the mark all use this one size, so they stay matched.
    const Vec2 size = d.acrossX ? Vec2{1.0f, 0.35f} : Vec2{0.35f, 1.0f};
    auto& look = Shape(panel, ShapeRenderer::Shape::Rect, size,
                       d.canOpen ? Color::Rgb(232, 190, 60) : Color::Rgb(150, 60, 60), 3, 1);
    look.outlineWidth = 0.05f;
    look.outlineColor = Color::Rgb(40, 40, 50);
    // The collider belongs to the panel and not to the door, so the blocked area moves away with
    // the panel when it slides.
    panel.AddComponent<eng::BoxCollider>(Vec3{size.x, 2, size.y});
    auto& slide = door.AddComponent<SlidingDoor>();
    slide.panel = panel.transform();
    // Fully into the wall beside it, so an open doorway is clear from side to side.
    slide.slide = d.acrossX ? Vec3{1.05f, 0, 0} : Vec3{0, 0, 1.05f};
    GameObject& zone = world.CreateObject("Zone", &door.transform());
    zone.SetTag("ButtonDoor");
    // The zone is longest through the doorway, reaching 1.6 to either side of the door, so it can
    // be entered before touching the panel. As a trigger it blocks nobody.
    zone.AddComponent<eng::BoxCollider>(d.acrossX ? Vec3{1.6f, 2, 3.2f} : Vec3{3.2f, 2, 1.6f}).SetIsTrigger(true);
    auto& mark = door.AddComponent<art::DoorMark>();
    mark.door = dc;
    mark.doorway = size;
  }
}

// Vents are top-level objects, not children of the manager as the consoles are of theirs, so the
// manager's child list does not contain them.
void BuildVents(World& world, const LevelLayout& l) {
  GameObject& manager = world.CreateObject("VentManager");
  manager.AddComponent<VentManager>();
  for (std::size_t i = 0; i < l.vents.size(); ++i) {
    GameObject& v = world.CreateObject("Vent" + std::to_string(i));
    v.SetTag("Vent");
    v.transform().SetPosition(l.vents[i]);
    auto& frame = Shape(v, ShapeRenderer::Shape::RoundedRect, {0.9f, 0.7f}, Color::Rgb(110, 118, 132), 1);
    frame.cornerRadius = 0.12f;
    frame.outlineWidth = 0.05f;
    frame.outlineColor = Color::Rgb(40, 44, 56);
    for (int k = 0; k < 3; ++k) {
      GameObject& slat = world.CreateObject("Slat", &v.transform());
      // The three slats land at z = -0.2, 0 and 0.2, inside the frame's depth of 0.7.
      slat.transform().SetLocalPosition({0, 0, -0.2f + 0.2f * static_cast<float>(k)});
      Shape(slat, ShapeRenderer::Shape::Rect, {0.7f, 0.08f}, Color::Rgb(40, 44, 56), 1, 1);
    }
    // A trigger, so the vent can be walked over. Its radius of 0.6 reaches past the frame, which
    // is 0.45 from centre to side.
    v.AddComponent<eng::SphereCollider>(0.6f).SetIsTrigger(true);
    v.AddComponent<VentController>();
  }
}

void BuildKeySpots(World& world, const LevelLayout& l) {
  GameObject& creator = world.CreateObject("KeyCreator");
  for (std::size_t i = 0; i < l.keySpots.size(); ++i) {
    GameObject& spot = world.CreateObject("KeySpot" + std::to_string(i), &creator.transform());
    spot.transform().SetPosition(l.keySpots[i]);
  }
  // Added after the loop, when the spots are already its object's children.
  creator.AddComponent<KeyCreator>();
}

// --- characters ----------------------------------------------------------------

GameObject& BuildCrewmate(World& world, const LevelLayout& l, std::size_t i, const CrewLook& look) {
  // The living crewmate and its dead body are both given this colour and mark, so the body can be
  // recognised as the same crewmate.
  const Color color = look.color;
  GameObject& c = world.CreateObject("Crewmate" + std::to_string(i));
  c.SetTag("Crewmate");
  c.SetLayer(kLayerCrewmate);
  c.transform().SetPosition(l.crewmates[i]);
  auto& bean = c.AddComponent<BeanRenderer>();
  bean.color = color;
  bean.mark = look.mark;
  auto& body = c.AddComponent<eng::SphereCollider>(0.36f);  // the first collider: it turns into the body's trigger
  (void)body;
  auto& rb = c.AddComponent<eng::Rigidbody>();
  // The navigation agent moves the crewmate; a kinematic body takes part in contacts without being
  // pushed by them.
  rb.SetIsKinematic(true);
  auto& agent = c.AddComponent<eng::NavMeshAgent>();
  agent.SetSpeed(l.crewmateSpeed);
  agent.SetRadius(0.3f);
  // Crewmates pass through one another: two meeting head-on in a one-tile
  // doorway would otherwise hold each other there for good.
  agent.SetAvoidance(false);
  agent.SetAcceleration(20);
  agent.SetAngularSpeed(540);
  if (auto controller = Controller("Animators/Crewmate")) c.AddComponent<eng::Animator>(controller);

  // The radar is a child so that it can have its own layer and its own collider. On the crewmate
  // itself it would share the body's layer, and ConfigurePhysics could not limit what it senses.
  GameObject& radar = world.CreateObject("Radar", &c.transform());
  radar.SetLayer(kLayerRadar);
  auto& sphere = radar.AddComponent<eng::SphereCollider>(NpcController::kRadarRadius);
  sphere.SetIsTrigger(true);

  // Made outside the crewmate, so hiding or moving the crewmate does not affect the body. It waits
  // inactive at the starting place, and the controller holds it through npc.dead.
  GameObject& deadBody = world.CreateObject("Body" + std::to_string(i));
  deadBody.transform().SetPosition(l.crewmates[i]);
  auto& bodyLook = deadBody.AddComponent<BeanRenderer>();
  bodyLook.pose = BeanRenderer::Pose::Body;
  bodyLook.color = color;
  bodyLook.mark = look.mark;
  bodyLook.sortingLayer = 1;
  bodyLook.sortingOrder = 5;
  deadBody.SetActive(false);

  GameObject& trail = world.CreateObject("Trail", &c.transform());
  trail.transform().SetLocalPosition({0, 0, -0.3f});
  auto& ps = kit::AddParticles(trail, kit::kSmokeTrail);

  // Added once the body, trail and radar exist, because its references are filled in here. The
  // ring on the radar comes later still, as it needs this controller as its owner.
  auto& npc = c.AddComponent<NpcController>();
  npc.dead = deadBody;
  npc.mainMesh = bean;
  npc.smokeTrail = ps;
  npc.radar = sphere;
  radar.AddComponent<art::ReachRing>().owner = npc;
  npc.playerButtonController = c.AddComponent<PlayerButtonController>();
  npc.playerProgressController = c.AddComponent<PlayerProgressController>();
  return c;
}

// The joystick may be null when the interface provides none; the controller then gets an empty
// reference and the rest of the impostor is built as usual.
GameObject& BuildImpostor(World& world, const LevelLayout& l, eng::Joystick* joystick) {
  GameObject& p = world.CreateObject("Imposter");
  p.SetLayer(kLayerImpostor);
  p.transform().SetPosition(l.player);
  auto& bean = p.AddComponent<BeanRenderer>();
  bean.color = ImpostorRed();
  bean.sortingOrder = 2;
  // A glow under the player's own character, whatever suit the crew wears.
  auto& aura = Shape(p, ShapeRenderer::Shape::Ellipse, {1.25f, 1.25f}, Color::Rgb(255, 70, 70, 95), 1, 9);
  aura.affectedByAmbient = false;
  // 0.72 across, which leaves room to pass through a doorway one tile wide.
  p.AddComponent<eng::SphereCollider>(0.36f);
  auto& rb = p.AddComponent<eng::Rigidbody>();
  // Contacts may push the impostor but not spin it.
  rb.SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
  if (auto controller = Controller("Animators/Impostor")) p.AddComponent<eng::Animator>(controller);

  // Loadout anchors: hats on the head, the two weapons, the pet's spot.
  GameObject& hats = world.CreateObject("Hats", &p.transform());
  GameObject& knife = world.CreateObject("Knife", &p.transform());
  GameObject& gun = world.CreateObject("Gun", &p.transform());
  art::BuildHatModels(world, hats.transform());
  art::BuildWeaponModels(world, knife.transform(), gun.transform());
  GameObject& petSpot = world.CreateObject("PetPoint", &p.transform());
  // Behind and to the left, and a child of the impostor, so the spot turns and moves along with
  // it.
  petSpot.transform().SetLocalPosition({-0.8f, 0, -0.6f});

  // The decorator gets the anchors that were just filled with models, and exists before the player
  // controller because that one keeps a reference to it.
  auto& decorator = p.AddComponent<PlayerDecorator>();
  decorator.skin = bean;
  decorator.hatPoint = hats.transform();
  decorator.knife = knife.transform();
  decorator.gun = gun.transform();
  decorator.petTrans = petSpot.transform();

  auto& pc = p.AddComponent<PlayerController>();
  pc.joystick = joystick ? eng::Ref<eng::Joystick>(*joystick) : nullptr;
  pc.speed = kImpostorSpeed;
  pc.playerDecorator = decorator;
  pc.petTransform = petSpot.transform();
  pc.playerButtonController = p.AddComponent<PlayerButtonController>();
  pc.playerProgressController = p.AddComponent<PlayerProgressController>();

  // The weapon hand: shown only while striking.
  GameObject& hand = world.CreateObject("Hand", &p.transform());
  hand.SetLayer(kLayerImpostor);
  hand.transform().SetLocalPosition({0.3f, 0, 0.45f});
  Shape(hand, ShapeRenderer::Shape::Ellipse, {0.26f, 0.26f}, Color::Rgb(197, 17, 17), 2, 5);
  if (auto controller = Controller("Animators/Hand")) hand.AddComponent<eng::Animator>(controller);
  hand.AddComponent<HandController>();

  // What a kill looks like: drawn only.
  GameObject& sparks = world.CreateObject("KillSparks");
  // The sparks object is not a child of the impostor, so it does not move along when the impostor
  // walks on.
  p.AddComponent<art::KillEffects>().sparks = kit::AddParticles(sparks, kit::kKillSparks);
  return p;
}

void BuildCamera(World& world, const LevelLayout& l, GameObject& impostor, const LevelTheme& theme) {
  GameObject& cam = world.CreateObject("Main Camera");
  // The same half height sets both the zoom and the offset from the player; changing one alone
  // would shift the player's place on the screen.
  const float view = framing::ViewHalfHeight(l.cameraSize);
  // Starts already placed over the player, so the first view is right before any following takes
  // place.
  cam.transform().SetPosition(l.player + framing::CameraOffset(view, kCameraHeight));
  auto& camera = cam.AddComponent<eng::Camera>();
  camera.orthographicSize = view;
  camera.backgroundColor = theme.space;
  cam.AddComponent<CamerController>().target = impostor.transform();
}

// Sets which layers may touch. The loop writes the radar layer's whole row, its meeting with
// itself included, so settings made earlier for that layer are replaced.
void ConfigurePhysics(World& world) {
  eng::PhysicsSystem* physics = eng::PhysicsSystem::Of(world);
  if (!physics) return;
  for (int layer = 0; layer < eng::PhysicsSystem::kLayerCount; ++layer) {
    // Radars sense crewmates' bodies and nothing else: not one another (that
    // would double their reach), not walls, not the impostor.
    physics->SetLayerCollision(kLayerRadar, layer, layer == kLayerCrewmate);
  }
  // Walls, door panels, door zones and vents are given no layer here and stay on the default one,
  // so crewmates neither bump into them nor set off their triggers. What keeps the crew off the
  // walls is the navigation floor.
  physics->SetLayerCollision(kLayerCrewmate, kLayerDefault, false);
}

}  // namespace

// Builds either the complete level or the broken level screen, never a mix: both refusals return
// before the first level object is created.
void BuildLevelScene(World& world, int levelNumber) {
  LevelContentProblem problem;
  const std::optional<PlayableLevel> level = LevelContentCheck().Load(levelNumber, &problem);
  if (!level) {
    BuildBrokenLevelScreen(world, levelNumber, problem);
    return;
  }
  // Points into the local level record, which ends with this function, so a component must not
  // keep this pointer.
  const LevelLayout* layout = &level->layout;
  if (!BuildWalkableFloor(world, levelNumber, level->text, *layout)) {
    BuildBrokenLevelScreen(world, levelNumber, {LevelFile(levelNumber), "no walkable floor can be built from its map"});
    return;
  }
  // Set before any collider exists, so no contact is made under other layer rules.
  ConfigurePhysics(world);
  const LevelTheme& theme = ThemeForLevel(levelNumber);
  BuildShip(world, *layout, theme);
  BuildTasks(world, *layout, theme);
  BuildDoors(world, *layout);
  BuildVents(world, *layout);
  BuildKeySpots(world, *layout);

  GameObject& managers = world.CreateObject("GameManager");
  managers.AddComponent<GameManager>();
  managers.AddComponent<CrewMateManager>();
  auto& uiManager = managers.AddComponent<UiManager>();
  auto& switcher = managers.AddComponent<GamePlayUIControl>();
  // Must come before the impostor, which takes its joystick from the result.
  const LevelUi ui = BuildLevelUi(world, switcher, uiManager);

  // The crew is painted against the suit the impostor will wear, and again
  // whenever that suit changes.
  const Color suit = CrewColors::EquippedSuitColor();
  // The crew size is passed in because the loop below reads one look for each crewmate by index.
  const std::vector<CrewLook> looks = CrewLooks(layout->crewmateColors, layout->crewmates.size(), suit);
  auto& crewColors = managers.AddComponent<CrewColors>();
  crewColors.wanted = layout->crewmateColors;
  // The list keeps the layout's order, the same one the looks were made in. The dereference relies
  // on BuildCrewmate adding an NpcController to each crewmate.
  for (std::size_t i = 0; i < layout->crewmates.size(); ++i)
    crewColors.crew.emplace_back(*BuildCrewmate(world, *layout, i, looks[i]).GetComponent<NpcController>());
  GameObject& impostor = BuildImpostor(world, *layout, ui.joystick);
  crewColors.impostor = *impostor.GetComponent<BeanRenderer>();
  // Comes after the wanted colours, the crew and the impostor have been set, since painting works
  // on them. Until then the impostor has the default red given by BuildImpostor.
  crewColors.Paint(suit);
  BuildCamera(world, *layout, impostor, theme);
}

}  // namespace game
