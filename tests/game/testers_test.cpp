// The two tester components a developer can drop into a scene: the data
// check's log lines and the slider that follows the pointer.
#include <gtest/gtest.h>

#include "Testers/TestData.h"
#include "Testers/TestRectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

// Puts each component on an object in the fixture's world and steps frames so that it runs. The
// data check is judged by the log lines it writes. The slider test builds a canvas with one
// element, feeds pointer events in screen coordinates and reads the slider's value back.
class TestersTest : public GameFixture {};

TEST_F(TestersTest, TestDataLogsTheCatalogAndTheDefaultLoadout) {
  // Stored before the component exists, so that the settings it logs are these and not the
  // defaults.
  eng::Prefs::Get().SetString("PlayerSettings", R"({"soundOn":false})");
  eng::LogCapture log;
  world().CreateObject("Tester").AddComponent<TestData>();
  Frames(1);
  EXPECT_TRUE(log.Contains("items: 31 groups:4 500 9")) << "shipped catalog: 31 items, 4 groups";
  EXPECT_TRUE(log.Contains(R"(Player settings: {"soundOn":false})")) << "the saved sound settings were read";
  EXPECT_TRUE(
      log.Contains(R"(default character: CharacterData: {"hat":"hat0","pet":"pet0","skin":"skin0","weapon":"knife"})"));
}

class TestRectTransformTest : public GameFixture {
 protected:
  // A 200 × 100 element whose top-left corner sits 50 px right of and 30 px
  // below the canvas's top-left corner.
  void SetUp() override {
    GameFixture::SetUp();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world(), "Canvas");
    canvasRect = canvas.GetComponent<eng::RectTransform>();
    element = &eng::ui::CreateRect(world(), "Element", canvas.transform());
    // Y grows upwards in this placement, so -30 puts the corner 30 below the canvas's top.
    element->Place({0, 1}, {0, 1}, {0, 1}, {50, -30}, {200, 100});
    slider = &element->gameObject().AddComponent<eng::Slider>();
    // Only the tester may move it: the slider's own press and drag are off.
    slider->interactable = false;
    tester = &element->gameObject().AddComponent<TestRectTransform>();
    Frames(1);
    // Read after a frame has run; the pointer positions in the tests are offsets from this
    // rectangle.
    screen = element->ScreenRect();
  }

  eng::RectTransform* canvasRect = nullptr;
  eng::RectTransform* element = nullptr;
  eng::Slider* slider = nullptr;
  TestRectTransform* tester = nullptr;
  eng::Rect screen;
};

TEST_F(TestRectTransformTest, StoresTheCornerMeasuredFromTheCanvasTopLeftDownwards) {
  // The placement's offset of (50, -30) comes back as (50, 30), because the stored corner counts
  // downwards.
  EXPECT_FLOAT_EQ(tester->cornerInCanvas().x, 50);
  EXPECT_FLOAT_EQ(tester->cornerInCanvas().y, 30);
  // Swapping the arguments measures the canvas's corner from the element, which flips both signs.
  const eng::Vec2 back = TestRectTransform::SwitchToRectTransform(canvasRect, element);
  EXPECT_FLOAT_EQ(back.x, -50);
  EXPECT_FLOAT_EQ(back.y, -30);
  // A null rectangle yields zero.
  EXPECT_FLOAT_EQ(TestRectTransform::SwitchToRectTransform(nullptr, element).x, 0);
}

TEST_F(TestRectTransformTest, SliderFollowsAPointerInsideAndIgnoresOneOutside) {
  const float midY = screen.y + screen.height / 2;
  input().InjectPointerDown({screen.x + 20, midY}, 0);
  input().InjectPointerMove({screen.x + 150, midY}, 0);
  Frames(1);
  // Press and move arrive in the same frame and the later position decides: 150 of 200 is 0.75,
  // while the press at 20 would give 0.1.
  EXPECT_NEAR(slider->normalizedValue(), 0.75f, 1e-4);
  // This lies 40 past the right edge, where a slider that still followed would leave 0.75 for its
  // upper end.
  input().InjectPointerMove({screen.x + screen.width + 40, midY}, 0);
  Frames(1);
  EXPECT_NEAR(slider->normalizedValue(), 0.75f, 1e-4) << "outside the rectangle: left as it was";
  input().InjectPointerUp({screen.x + screen.width + 40, midY}, 0);
}

}  // namespace
