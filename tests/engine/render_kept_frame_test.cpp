// A frame that would draw exactly what the last one drew is not drawn again
// on the software renderer: the picture it leaves must be the one drawing
// it would have made, byte for byte, and any change to what shows (a shape,
// a floor, a text, a picture's pixels, the camera, the light) must draw the
// frame again. Each frame here is compared with the same world drawn afresh
// by a second renderer that draws every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace eng;

namespace {

struct KeptFrameFixture : ::testing::Test {
  std::unique_ptr<SoftwareTarget> target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  std::unique_ptr<SoftwareTarget> freshTarget = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  RenderSystem render{target ? target->renderer() : nullptr};
  RenderSystem fresh{freshTarget ? freshTarget->renderer() : nullptr};
  World world;
  Camera* camera = nullptr;
  ShapeRenderer* floor = nullptr;
  ShapeRenderer* door = nullptr;
  ShapeRenderer* walker = nullptr;
  SpriteRenderer* crate = nullptr;
  Image* panel = nullptr;
  Text* label = nullptr;
  int crateShade = 90;

  void SetUp() override {
    ASSERT_TRUE(target && freshTarget);
    fresh.keepUnchangedFrames = false;
    world.AddSystem(render);
    GameObject& cam = world.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 10, 0});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 8;
    camera->backgroundColor = Color::Rgb(12, 14, 26);
    GameObject& f = world.CreateObject("Floor");
    floor = &f.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Rect, Vec2{7, 12}, Color::Rgb(148, 156, 172));
    floor->isStatic = true;
    GameObject& d = world.CreateObject("Door");
    d.transform().SetPosition({0, 0, 2});
    door = &d.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Rect, Vec2{1.2f, 0.3f}, Color::Rgb(220, 180, 60));
    door->isStatic = true;
    door->sortingOrder = 1;
    GameObject& w = world.CreateObject("Crewmate");
    w.transform().SetPosition({0.7f, 0, -1.2f});
    walker = &w.AddComponent<ShapeRenderer>(ShapeRenderer::Shape::Capsule, Vec2{0.8f, 1.1f}, Color::Rgb(200, 40, 40));
    walker->sortingLayer = 2;
    walker->outlineWidth = 0.05f;
    GameObject& c = world.CreateObject("Crate");
    c.transform().SetPosition({-2, 0, -3});
    crate = &c.AddComponent<SpriteRenderer>(CrateSprite(), Vec2{1, 1});
    crate->sortingLayer = 1;
    // A translucent bar and a text over the world.
    Canvas& canvas = ui::CreateCanvas(world, "Canvas");
    panel = &ui::CreateImage(world, "Bar", canvas.transform(), Color(0.1f, 0.1f, 0.2f, 0.6f));
    panel->GetComponent<RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    label = &ui::CreateText(world, "Label", panel->transform(), "Level 3", 44, {1, 1, 1, 1});
    label->GetComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  }
  void TearDown() override { world.RemoveSystem(render); }

  Sprite CrateSprite() {
    const int shade = crateShade;
    return Sprites::Register("test/kept-crate", 16, 16, [shade](int x, int y) {
      return (x + y) % 4 == 0 ? Color::Rgb(shade, 60, 30) : Color::Rgb(160, 110, 60);
    });
  }

  // One frame of the world, drawn by both; the picture left by the one that
  // keeps unchanged frames must equal the one drawn afresh.
  void Step(const char* what) {
    world.BeginFrame(1.0f / 60);
    render.Render(world);
    fresh.Render(world);
    world.EndOfFrame();
    PixelImage kept, drawn;
    ASSERT_TRUE(target->Read(kept));
    ASSERT_TRUE(freshTarget->Read(drawn));
    ASSERT_EQ(kept.rgba.size(), drawn.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < kept.rgba.size(); ++i) differing += kept.rgba[i] != drawn.rgba[i];
    EXPECT_EQ(differing, 0u) << what;
  }
  std::uint64_t Kept() const { return const_cast<RenderSystem&>(render).painter().framesKept(); }
  std::uint64_t InParts() const { return const_cast<RenderSystem&>(render).painter().framesDrawnInParts(); }
  // A crewmate's place, given as screen pixels from the middle of the screen.
  void WalkerAt(float x, float y) { walker->transform().SetPosition({x / 80, 0, y / 80}); }
};

TEST_F(KeptFrameFixture, AnUnchangedFrameIsKeptAndLooksAsDrawn) {
  Step("the first frame");
  Step("the second frame (its text and tiles are new)");
  const std::uint64_t before = Kept();
  for (int i = 0; i < 3; ++i) Step("an unchanged frame");
  EXPECT_EQ(Kept(), before + 3);
  EXPECT_EQ(fresh.painter().framesKept(), 0u) << "the fresh renderer draws every frame";
}

TEST_F(KeptFrameFixture, AnyChangeOnScreenDrawsTheFrameAgain) {
  Step("the first frame");
  Step("settled");
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a crewmate walking",
       [&] {
         walker->transform().SetPosition({1.1f, 0, -0.9f});
       }},
      {"a crewmate's colour", [&] { walker->color = Color::Rgb(40, 160, 200); }},
      {"an outline", [&] { walker->outlineColor = Color::Rgb(250, 250, 250); }},
      {"a door closing (a static renderer moving)",
       [&] {
         door->transform().SetPosition({0.6f, 0, 2});
       }},
      {"a door's colour", [&] { door->color = Color::Rgb(200, 60, 60); }},
      {"the floor hidden", [&] { floor->gameObject().SetActive(false); }},
      {"the floor back", [&] { floor->gameObject().SetActive(true); }},
      {"a text's words", [&] { label->text = "Level 4"; }},
      {"a text's colour", [&] { label->color = Color::Rgb(255, 200, 40); }},
      {"a panel's colour", [&] { panel->color = Color(0.3f, 0.1f, 0.1f, 0.4f); }},
      {"a canvas group fading", [&] { panel->gameObject().AddComponent<CanvasGroup>().alpha = 0.5f; }},
      {"a picture's pixels (the sprite made again under its name)",
       [&] {
         crateShade = 250;
         crate->sprite = CrateSprite();
       }},
      {"the ambient light",
       [&] {
         RenderSystem::SetAmbientLight(world, Color(0.6f, 0.6f, 0.8f, 1));
         fresh.ambientLight = render.ambientLight;  // the world's light is its own renderer's
       }},
      {"the camera following",
       [&] {
         camera->transform().SetPosition({0.25f, 10, 0.5f});
       }},
      {"the camera's zoom", [&] { camera->orthographicSize = 7; }},
  };
  for (const Change& c : changes) {
    c.apply();
    const std::uint64_t before = Kept();
    Step(c.what);
    EXPECT_EQ(Kept(), before) << c.what << " was not drawn";
    // Settled again: kept, and still as drawn.
    Step(c.what);
    Step(c.what);
    EXPECT_GT(Kept(), before) << "after " << c.what;
  }
}

// A change to a small part of the screen draws that part alone, and what it
// leaves is the picture drawn whole, whatever lies there: a picture
// stretched over the screen (which the renderer draws otherwise when cut), a
// textured crate, a clipped panel, a translucent one, shapes that come, go
// or change places.
TEST_F(KeptFrameFixture, AChangeToPartOfTheScreenIsDrawnThereAloneAsDrawnWhole) {
  Canvas& canvas = ui::CreateCanvas(world, "Overlay", 1);
  Image& picture = ui::CreateImage(world, "Picture", canvas.transform());
  picture.sprite = CrateSprite();
  picture.copyWhenUpright = true;
  picture.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, -100}, {130, 90});
  RectTransform& mask = ui::CreateRect(world, "Mask", canvas.transform());
  mask.gameObject().AddComponent<RectMask2D>();
  mask.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 150}, {160, 120});
  Image& masked = ui::CreateImage(world, "Masked", mask.transform(), Color(0.9f, 0.5f, 0.1f, 0.7f));
  masked.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {300, 300});
  Step("the first frame");
  Step("settled");

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a crewmate taking a step", [&] { WalkerAt(60, -90); }},
      {"a crewmate walking under a stretched picture", [&] { WalkerAt(80, -100); }},
      {"a crewmate walking under a clipped panel", [&] { WalkerAt(-150, 100); }},
      {"a crewmate walking over a crate's edge", [&] { WalkerAt(-128, -208); }},
      {"the crewmate now under the crate",
       [&] {
         walker->sortingLayer = 1;
         walker->sortingOrder = -1;
       }},
      {"the crewmate over it again", [&] { walker->sortingLayer = 2; }},
      {"a crewmate gone", [&] { walker->gameObject().SetActive(false); }},
      {"a crewmate back", [&] { walker->gameObject().SetActive(true); }},
      {"a translucent bar's colour", [&] { panel->color = Color(0.3f, 0.1f, 0.1f, 0.4f); }},
      {"a clipped panel's colour", [&] { masked.color = Color(0.2f, 0.8f, 0.3f, 0.5f); }},
      {"a stretched picture moving",
       [&] {
         picture.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {135, -95}, {130, 90});
       }},
      {"a crate moving",
       [&] {
         crate->transform().SetPosition({-1.8f, 0, -3.1f});
       }},
  };
  for (const Change& c : changes) {
    c.apply();
    const std::uint64_t kept = Kept(), parts = InParts();
    Step(c.what);
    EXPECT_EQ(InParts(), parts + 1) << c.what << " was not drawn in part";
    Step(c.what);
    EXPECT_EQ(Kept(), kept + 1) << "after " << c.what;
  }
}

// Two changes far apart are drawn each in its own part; a change over most
// of the screen draws the frame whole.
TEST_F(KeptFrameFixture, ChangesFarApartOrOverTheScreen) {
  Step("the first frame");
  Step("settled");
  std::uint64_t parts = InParts();
  WalkerAt(-250, -500);
  crate->transform().SetPosition({3, 0, 6});
  Step("a crewmate and a crate far apart");
  EXPECT_EQ(InParts(), parts + 1);

  parts = InParts();
  panel->GetComponent<RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Step("the translucent bar now over the whole screen");
  EXPECT_EQ(InParts(), parts) << "drawn whole";
  Step("settled");
}

// With no cached ground a frame starts by clearing the screen, which the
// renderer does whatever the clip: drawn in part, the clear covers the part alone.
TEST_F(KeptFrameFixture, AFrameThatClearsTheScreenIsDrawnInPartToo) {
  floor->isStatic = false;
  door->isStatic = false;
  Step("the first frame");
  Step("settled");
  const std::uint64_t parts = InParts();
  WalkerAt(40, -60);
  Step("a crewmate taking a step");
  EXPECT_EQ(InParts(), parts + 1);
}

TEST_F(KeptFrameFixture, ALostPictureIsDrawnAgain) {
  Step("the first frame");
  Step("settled");
  // The window's picture lost (or drawn over by someone else): told so, the
  // next frame is drawn even though nothing in it changed.
  SDL_SetRenderDrawColor(target->renderer(), 255, 0, 255, 255);
  SDL_RenderClear(target->renderer());
  render.ForgetLastFrame();
  const std::uint64_t before = Kept();
  Step("after the picture was lost");
  EXPECT_EQ(Kept(), before);
}

TEST_F(KeptFrameFixture, OffEveryFrameIsDrawn) {
  render.keepUnchangedFrames = false;
  for (int i = 0; i < 4; ++i) Step("a frame");
  EXPECT_EQ(Kept(), 0u);
}

}  // namespace
