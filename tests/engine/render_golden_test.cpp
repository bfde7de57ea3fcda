// The picture of a small test scene, drawn by the software renderer, must
// match tests/data/golden/render_scene.png byte for byte. After a deliberate
// change to how things look, regenerate it with STOWAWAY_REGEN_GOLDEN=1 and
// look at the new picture before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "golden_picture.h"

using namespace eng;

namespace {

// Creates an object, places it and returns its renderer rather than the object, so callers can go
// on to set points, corners, outline or rotation. The layer goes to sortingLayer: here floors stay
// on 0, the table uses 1 and crewmates 2.
ShapeRenderer& Shape(World& w, const char* name, Vec3 pos, ShapeRenderer::Shape s, Vec2 size, Color c, int layer = 0) {
  GameObject& o = w.CreateObject(name);
  o.transform().SetPosition(pos);
  ShapeRenderer& r = o.AddComponent<ShapeRenderer>(s, size, c);
  r.sortingLayer = layer;
  return r;
}

// A corner of a ship: two rooms, a table, crewmates, a vent sprite, a heads-up
// bar with text, buttons (one disabled), a radial timer, a progress slider and
// a kill button over a crewmate.
void BuildScene(World& w) {
  GameObject& cam = w.CreateObject("Main Camera");
  cam.transform().SetPosition({0, 20, 0});
  Camera& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = 8;
  camera.backgroundColor = Color::Rgb(12, 14, 30);

  Shape(w, "Hall", {0, 0, 0}, ShapeRenderer::Shape::Rect, {7, 12}, Color::Rgb(120, 128, 140));
  ShapeRenderer& room = Shape(w, "Room", {0, 0, 0}, ShapeRenderer::Shape::Polygon, {}, Color::Rgb(90, 110, 150));
  // An L-shaped room with an inward corner at (0, 4): the left half reaches z = 4, the right half
  // z = 6. The points give the outline, so the size above stays empty.
  room.SetPoints({{-3.5f, 1}, {3.5f, 1}, {3.5f, 6}, {0, 6}, {0, 4}, {-3.5f, 4}});
  ShapeRenderer& table =
      Shape(w, "Table", {-1.5f, 0, -3}, ShapeRenderer::Shape::RoundedRect, {2.5f, 1.5f}, Color::Rgb(170, 120, 70), 1);
  table.cornerRadius = 0.4f;
  table.outlineWidth = 0.08f;
  // Turned 20 degrees about the vertical, so its rounded corners and outline are drawn off the
  // axes.
  table.transform().SetEulerAngles({0, 20, 0});
  Sprite grate = Sprites::Register("Golden/Vent", 16, 16, [](int x, int y) {
    // Dark bars two rows high with two rows between, inside a border two pixels wide. Rows 4-5,
    // 8-9 and 12-13 are dark in columns 2 to 13; rows 0-1 would match the stripe test too, but y >
    // 1 leaves them out.
    const bool bar = (y / 2) % 2 == 0 && x > 1 && x < 14 && y > 1 && y < 14;
    return bar ? Color::Rgb(40, 40, 45) : Color::Rgb(85, 85, 95);
  });
  GameObject& vent = w.CreateObject("Vent");
  vent.transform().SetPosition({2, 0, -4.5f});
  vent.AddComponent<SpriteRenderer>(grate, Vec2{1.2f, 1.2f}).sortingLayer = 1;

  const Color suits[] = {Color::Rgb(200, 40, 40), Color::Rgb(40, 160, 60), Color::Rgb(230, 200, 40)};
  const Vec3 spots[] = {{1.5f, 0, -1}, {-2, 0, 2.5f}, {2, 0, 3}};
  for (int i = 0; i < 3; ++i) {
    ShapeRenderer& body = Shape(w, "Crewmate", spots[i], ShapeRenderer::Shape::Capsule, {0.8f, 1.1f}, suits[i], 2);
    body.outlineWidth = 0.07f;
    ShapeRenderer& visor = Shape(w, "Visor", spots[i] + Vec3{0.15f, 0.1f, 0.2f}, ShapeRenderer::Shape::Ellipse,
                                 {0.5f, 0.3f}, Color::Rgb(150, 210, 230), 2);
    // Body and visor share layer 2, so the order within the layer is what keeps the visor on top.
    visor.sortingOrder = 1;
  }
  RenderSystem::SetAmbientLight(w, Color(0.95f, 0.95f, 1.0f, 1));

  // Kill button over the first crewmate.
  GameObject& target = w.CreateObject("Target");
  target.transform().SetPosition(spots[0] + Vec3{0, 0, 1.1f});
  // The canvas is a child of the target, so it takes its place at (1.5, 0, 0.1). 120 x 60 units at
  // 0.008 come to 0.96 x 0.48 in the world.
  Canvas& over = ui::CreateWorldCanvas(w, "KillCanvas", &target.transform(), {120, 60}, 0.008f);
  Button& kill = ui::CreateButton(w, "Kill", over.transform(), "KILL", Color::Rgb(220, 30, 30), {1, 1, 1, 1}, 30);
  kill.GetComponent<RectTransform>()->Stretch();
  kill.GetComponent<Image>()->shape = Image::Shape::RoundedRect;
  // The factory returns only the Button; its background and label are reached through components,
  // the label by searching the children.
  kill.GetComponentInChildren<Text>()->bold = true;

  Canvas& hud = ui::CreateCanvas(w, "Hud");
  Image& bar = ui::CreateImage(w, "Bar", hud.transform(), Color(0, 0, 0, 0.55f));
  // Anchored along the whole top edge: a width of 0 adds nothing to the canvas width, and the bar
  // hangs 120 down.
  bar.GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
  Text& level = ui::CreateText(w, "Level", bar.transform(), "Level 5", 44, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
  level.bold = true;
  level.GetComponent<RectTransform>()->Stretch(30, 300, 0, 0);
  Text& left =
      ui::CreateText(w, "Remaining", bar.transform(), "05", 44, Color::Rgb(255, 200, 60), TextAnchor::MiddleRight);
  left.GetComponent<RectTransform>()->Stretch(400, 30, 0, 0);
  Slider& progress = ui::CreateSlider(w, "Progress", hud.transform(), Color(0, 0, 0, 0.5f), Color::Rgb(80, 220, 90));
  // Starts 135 below the top, which leaves 15 under the 120 high bar; -80 makes it 40 narrower at
  // each side.
  progress.GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -135}, {-80, 26});
  progress.SetValue(0.4f);

  Image& timer = ui::CreateImage(w, "Timer", hud.transform(), Color::Rgb(250, 250, 250));
  timer.GetComponent<RectTransform>()->Place({1, 0}, {1, 0}, {1, 0}, {-30, 230}, {110, 110});
  timer.shape = Image::Shape::Ellipse;
  timer.type = Image::Type::Filled;
  timer.fillMethod = Image::FillMethod::Radial360;
  timer.fillOrigin = 2;
  // With the Filled type the ellipse is drawn as a sector: 0.65 of 360 is 234 degrees.
  timer.fillAmount = 0.65f;

  RectTransform& row = ui::CreateRect(w, "Buttons", hud.transform());
  row.Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-60, 130});
  auto& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  layout.spacing = 24;
  // The group sets the size of both buttons, so neither is given a rect of its own.
  layout.childControlWidth = layout.childControlHeight = true;
  Button& use =
      ui::CreateButton(w, "Use", row.transform(), "USE", Color::Rgb(240, 240, 240), Color::Rgb(20, 20, 20), 36);
  use.GetComponent<Image>()->shape = Image::Shape::RoundedRect;
  Button& vents =
      ui::CreateButton(w, "VentButton", row.transform(), "VENT", Color::Rgb(240, 240, 240), Color::Rgb(20, 20, 20), 36);
  vents.GetComponent<Image>()->shape = Image::Shape::RoundedRect;
  vents.interactable = false;
  // Has to follow the assignment above: interactable is a plain field, and this call brings the
  // tint in line with it.
  vents.RefreshTint();
  Text& note = ui::CreateText(w, "Note", hud.transform(), "Clean the bodies before a crewmate walks by and finds one.",
                              26, {1, 1, 1, 1}, TextAnchor::UpperCenter);
  // The button row ends at 40 + 130 = 170, so the note starts 30 above it.
  note.GetComponent<RectTransform>()->Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {-220, 120});
}

}  // namespace

TEST(RenderGolden, SoftwareScreenshotMatchesTheGoldenImage) {
  auto target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  ASSERT_TRUE(target);
  // Declared before the world so that it outlives it, and after the target whose renderer it draws
  // with.
  RenderSystem render(target->renderer());
  {
    World world;
    world.AddSystem(render);
    BuildScene(world);
    // One step of fixed length before the single draw, so the picture does not depend on real
    // time.
    world.Step(1.0f / 60.0f);
    render.Render(world);
    // Taken out while both still exist; the world ends at the brace below, and the pixels are read
    // from the target afterwards.
    world.RemoveSystem(render);
  }
  PixelImage actual;
  ASSERT_TRUE(target->Read(actual));

  testsupport::ExpectGolden(actual, "render_scene");
}
