// Getting hidden UI ready ahead of showing it: remembered text sizes are the
// sizes measured afresh, and a canvas's first drawing makes the pictures of
// its hidden images marked ReadyAhead (only those, and only when drawn).
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ReadyAhead.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

void ExpectSame(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_EQ(a.x, b.x) << what;
  EXPECT_EQ(a.y, b.y) << what;
}

TEST(RememberedTextSizes, EqualFreshMeasuresForEveryLineSizeAndWeight) {
  // The same line at neighbouring sizes and in both weights, one after the
  // other, so a size table that mixed them up would answer with the wrong one.
  const std::vector<std::string> lines = {"", "Level 1", "Level 11", "TAP TO START", "ii", "WW", "Ünïcødé ✓", "a b"};
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& line : lines)
      for (int size : {12, 28, 29, 64})
        for (bool bold : {false, true}) {
          const std::string what = "\"" + line + "\" " + std::to_string(size) + (bold ? " bold" : "") +
                                   (pass ? " (remembered)" : " (first)");
          ExpectSame(Fonts::Measure(line, size, bold), Fonts::MeasureUncached(line, size, bold), what);
        }
  EXPECT_GT(Fonts::MeasuredLines(), 0u);
  // Different lines are different sizes (the table is not answering one for all).
  EXPECT_LT(Fonts::Measure("ii", 28, false).x, Fonts::Measure("WW", 28, false).x);
  EXPECT_LT(Fonts::Measure("WW", 28, false).x, Fonts::Measure("WW", 28, true).x);
  EXPECT_LT(Fonts::Measure("WW", 28, false).x, Fonts::Measure("WW", 29, false).x);
}

TEST(RememberedTextSizes, ATextsWidthFollowsEachChange) {
  World world;
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  Text& t = ui::CreateText(world, "Label", canvas.transform(), "Level 1", 28);
  auto fresh = [&] { return Fonts::MeasureUncached(t.text, t.fontSize, t.bold).x; };
  EXPECT_EQ(t.PreferredWidth(), fresh());
  t.text = "Level 12";
  EXPECT_EQ(t.PreferredWidth(), fresh());
  t.fontSize = 40;
  EXPECT_EQ(t.PreferredWidth(), fresh());
  t.bold = true;
  EXPECT_EQ(t.PreferredWidth(), fresh());
  t.text = "Level 1";
  EXPECT_EQ(t.PreferredWidth(), fresh());
}

// A screen canvas holding a hidden image whose picture is made in code,
// counting how often its pixels are made.
struct HiddenPicture : ::testing::Test {
  World world;
  UiSystem ui;
  int made = 0;
  int unmarkedMade = 0;
  GameObject* panel = nullptr;
  GameObject* hiddenLater = nullptr;

  void SetUp() override {
    Sprites::ResetForTests();
    world.AddSystem(ui);
    Sprite s = Sprites::Register("Test/Hidden", 4, 4, [this](int, int) {
      ++made;
      return Color{1, 0, 0, 1};
    });
    Canvas& canvas = ui::CreateCanvas(world, "Canvas");
    ui::CreateText(world, "Shown", canvas.transform(), "Shown", 28);
    Image& img = ui::CreateImage(world, "Panel", canvas.transform());
    img.sprite = s;
    panel = &img.gameObject();
    panel->AddComponent<ReadyAhead>();
    panel->SetActive(false);
    // An unmarked hidden picture waits until it is shown.
    Sprite other = Sprites::Register("Test/Unmarked", 2, 2, [this](int, int) {
      ++unmarkedMade;
      return Color{0, 0, 1, 1};
    });
    Image& later = ui::CreateImage(world, "Later", canvas.transform());
    later.sprite = other;
    later.gameObject().SetActive(false);
    hiddenLater = &later.gameObject();
  }
  void TearDown() override {
    world.RemoveSystem(ui);
    Sprites::ResetForTests();
  }
};

TEST_F(HiddenPicture, TheFirstDrawingMakesItOnceAndShowingItMakesNothingMore) {
  std::unique_ptr<SoftwareTarget> target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  ASSERT_TRUE(target);
  RenderSystem render{target->renderer()};
  world.AddSystem(render);
  world.BeginFrame(1.0f / 60);
  render.Render(world);
  world.EndOfFrame();
  EXPECT_EQ(made, 16);
  EXPECT_EQ(unmarkedMade, 0);
  panel->SetActive(true);
  world.BeginFrame(1.0f / 60);
  render.Render(world);
  world.EndOfFrame();
  EXPECT_EQ(made, 16);
  world.RemoveSystem(render);
}

TEST_F(HiddenPicture, HeadlessFramesNeverMakeIt) {
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(unmarkedMade, 0);
}

}  // namespace

// A part marked for spare time waits for the drawings after the first, is
// readied only by a drawing that shows what the one before showed, and not at
// all with no spare time.
struct SparePicture : HiddenPicture {
  std::unique_ptr<SoftwareTarget> target = SoftwareTarget::Create(Screen::kWidth, Screen::kHeight);
  std::unique_ptr<RenderSystem> render;
  Canvas* canvas = nullptr;
  void SetUp() override {
    HiddenPicture::SetUp();
    ASSERT_TRUE(target);
    render = std::make_unique<RenderSystem>(target->renderer());
    world.AddSystem(*render);
    panel->GetComponent<ReadyAhead>()->atFirstDrawing = false;
    canvas = world.FindObjectOfType<Canvas>();
  }
  void TearDown() override {
    world.RemoveSystem(*render);
    HiddenPicture::TearDown();
  }
  void Draw() {
    world.BeginFrame(1.0f / 60);
    render->Render(world);
    world.EndOfFrame();
  }
};

TEST_F(SparePicture, ReadiedOnALaterQuietDrawingNotByTheFirst) {
  ASSERT_TRUE(canvas);
  int pieces = 0;
  panel->GetComponent<ReadyAhead>()->pieces.push_back([&] { return ++pieces == 3; });
  Draw();
  EXPECT_EQ(made, 0) << "the first drawing leaves it";
  EXPECT_TRUE(canvas->readyingLeft());
  canvas->spareReadying = 1e9;
  Draw();
  EXPECT_EQ(pieces, 3) << "its pieces until done, before its graphics";
  EXPECT_EQ(made, 16);
  EXPECT_FALSE(canvas->readyingLeft());
  EXPECT_EQ(unmarkedMade, 0);
}

TEST_F(SparePicture, NotInADrawingThatShowsSomethingNewNorWithoutSpareTime) {
  ASSERT_TRUE(canvas);
  canvas->spareReadying = 1e9;
  Draw();
  hiddenLater->SetActive(true);
  Draw();
  EXPECT_EQ(made, 0) << "a screen just showed";
  canvas->spareReadying = 0;
  Draw();
  EXPECT_EQ(made, 0) << "no spare time";
  canvas->spareReadying = 1e9;
  Draw();
  EXPECT_EQ(made, 16);
}
