#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace eng;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// A screen canvas with one container of a given size at the screen centre.
struct UiLayout : ::testing::Test {
  World world;
  Canvas* canvas = nullptr;
  RectTransform* box = nullptr;

  void SetUp() override {
    canvas = &ui::CreateCanvas(world, "Canvas");
    box = &ui::CreateRect(world, "Box", canvas->transform());
  }
  RectTransform& Child(const std::string& name, Vec2 size = {100, 100}) {
    RectTransform& rt = ui::CreateRect(world, name, box->transform());
    rt.SetSizeDelta(size);
    return rt;
  }
  // Child rectangle relative to the box's top-left corner, y downwards (as
  // layouts think), from the screen rectangles.
  Rect InBox(const RectTransform& rt) const {
    const Rect b = box->ScreenRect();
    const Rect c = rt.ScreenRect();
    return {c.x - b.x, b.yMax() - c.yMax(), c.width, c.height};
  }
  void Update() { Canvas::ForceUpdateCanvases(world); }
};

}  // namespace

TEST_F(UiLayout, AnchorsPivotAndSizeGiveTheRectangle) {
  Update();
  ExpectRect(canvas->rectTransform().ScreenRect(), 0, 0, 720, 1280);
  // A bar stretched across the top, 100 high, inset 10 at the sides.
  box->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 100});
  ExpectRect(box->rect(), -350, -100, 700, 100);
  Update();
  ExpectRect(box->ScreenRect(), 10, 1180, 700, 100);
  EXPECT_NEAR(box->transform().position().x, 360, 1e-3f);
  EXPECT_NEAR(box->transform().position().y, 1280, 1e-3f);

  // Stretch with insets follows the parent's size.
  RectTransform& inner = Child("Inner");
  inner.Stretch(5, 15, 10, 20);
  Update();
  ExpectRect(inner.ScreenRect(), 15, 1190, 680, 70);

  // A corner-anchored child keeps its distance from that corner when the parent grows.
  RectTransform& corner = Child("Corner", {40, 20});
  corner.Place({1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 20});
  Update();
  ExpectRect(corner.ScreenRect(), 710 - 5 - 40, 1180 + 5, 40, 20);
  box->SetSizeDelta({-120, 100});
  Update();
  ExpectRect(corner.ScreenRect(), 660 - 5 - 40, 1180 + 5, 40, 20);
}

TEST_F(UiLayout, MovingTheTransformMovesTheElement) {
  box->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  Update();
  // What a button following a character does: put its transform at a screen point.
  box->transform().SetPosition({100, 200, 0});
  EXPECT_NEAR(box->anchoredPosition().x, 100 - 360, 1e-3f);
  EXPECT_NEAR(box->anchoredPosition().y, 200 - 640, 1e-3f);
  Update();
  ExpectRect(box->ScreenRect(), 0, 150, 200, 100);
  EXPECT_NEAR(box->ScreenCenter().x, 100, 1e-3f);
  // Scale around the pivot, as a press effect or a coin tween would.
  box->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(box->ScreenRect(), 50, 175, 100, 50);
}

TEST_F(UiLayout, HorizontalGroupSharesWidthByPreferredAndFlexible) {
  box->SetSizeDelta({400, 100});
  auto& g = box->gameObject().AddComponent<HorizontalLayoutGroup>();
  g.padding = {10, 20, 5, 5};
  g.spacing = 10;
  g.childControlWidth = g.childControlHeight = true;
  g.childForceExpandWidth = false;
  g.childForceExpandHeight = true;
  RectTransform& a = Child("A");
  RectTransform& b = Child("B");
  RectTransform& c = Child("C");
  a.gameObject().AddComponent<LayoutElement>().preferredWidth = 50;
  b.gameObject().AddComponent<LayoutElement>().preferredWidth = 100;
  auto& le = c.gameObject().AddComponent<LayoutElement>();
  le.preferredWidth = 20;
  le.flexibleWidth = 1;
  Update();
  // 400 - 30 padding - 20 spacing - 170 preferred = 180 spare, all to C.
  ExpectRect(InBox(a), 10, 5, 50, 90);
  ExpectRect(InBox(b), 70, 5, 100, 90);
  ExpectRect(InBox(c), 180, 5, 200, 90);

  // An inactive child or one that ignores layout takes no room.
  b.gameObject().SetActive(false);
  le.ignoreLayout = true;
  Update();
  ExpectRect(InBox(a), 10, 5, 50, 90);

  // The group asks its own parent for padding + children + spacing.
  le.ignoreLayout = false;
  b.gameObject().SetActive(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  EXPECT_FLOAT_EQ(g.preferredSize(0), 30 + 50 + 100 + 20 + 20);
  EXPECT_FLOAT_EQ(g.minSize(1), 10);
}

TEST_F(UiLayout, HorizontalGroupWithoutControlPlacesChildrenAtTheirOwnSize) {
  box->SetSizeDelta({400, 100});
  auto& g = box->gameObject().AddComponent<HorizontalLayoutGroup>();
  g.childForceExpandWidth = false;
  g.childForceExpandHeight = false;
  g.childAlignment = TextAnchor::MiddleCenter;
  g.spacing = 20;
  RectTransform& a = Child("A", {60, 40});
  RectTransform& b = Child("B", {100, 80});
  Update();
  // 180 wide in a 400 box, centred: starts at 110; each child centred vertically.
  ExpectRect(InBox(a), 110, 30, 60, 40);
  ExpectRect(InBox(b), 190, 10, 100, 80);
}

TEST_F(UiLayout, VerticalGroupStacksWithForceExpand) {
  box->SetSizeDelta({300, 400});
  auto& g = box->gameObject().AddComponent<VerticalLayoutGroup>();
  g.padding = {0, 0, 10, 10};
  g.spacing = 20;
  g.childControlWidth = g.childControlHeight = true;
  RectTransform& a = Child("A");
  RectTransform& b = Child("B");
  a.gameObject().AddComponent<LayoutElement>().preferredHeight = 100;
  b.gameObject().AddComponent<LayoutElement>().minHeight = 50;
  Update();
  // 400 - 20 padding - 20 spacing - 150 = 210 spare, shared by the two expanded children.
  ExpectRect(InBox(a), 0, 10, 300, 205);
  ExpectRect(InBox(b), 0, 235, 300, 155);
}

TEST_F(UiLayout, GridPlacesCellsRowByRow) {
  box->SetSizeDelta({640, 500});
  auto& g = box->gameObject().AddComponent<GridLayoutGroup>();
  g.padding = {10, 10, 10, 10};
  g.spacing = {10, 10};
  // The shop's fitting: three per row in 640 with 10 padding and spacing.
  g.cellSize = {(640.0f - 10 - 10 - 10 * 2) / 3, 150};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Child("Cell" + std::to_string(i)));
  Update();
  EXPECT_FLOAT_EQ(g.cellSize.x, 200);
  EXPECT_EQ(g.ColumnCount(), 3);
  ExpectRect(InBox(*cells[0]), 10, 10, 200, 150);
  ExpectRect(InBox(*cells[2]), 430, 10, 200, 150);
  ExpectRect(InBox(*cells[3]), 10, 170, 200, 150);

  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 2;
  g.startCorner = GridLayoutGroup::Corner::UpperRight;
  Update();
  // Two columns of 200 leave 200 spare; the upper-left alignment keeps them left.
  ExpectRect(InBox(*cells[0]), 220, 10, 200, 150);
  ExpectRect(InBox(*cells[1]), 10, 10, 200, 150);
  ExpectRect(InBox(*cells[4]), 220, 330, 200, 150);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
  EXPECT_FLOAT_EQ(g.preferredSize(0), 20 + 2 * 210 - 10);
  EXPECT_FLOAT_EQ(g.preferredSize(1), 20 + 3 * 160 - 10);
}

TEST_F(UiLayout, FitterSizesToTextAndNestedGroups) {
  // A text sized to its content, inside a column that sizes to its children.
  box->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto& column = box->gameObject().AddComponent<VerticalLayoutGroup>();
  column.childControlWidth = column.childControlHeight = true;
  column.childForceExpandWidth = column.childForceExpandHeight = false;
  column.padding = {4, 4, 4, 4};
  box->gameObject().AddComponent<ContentSizeFitter>(ContentSizeFitter::FitMode::PreferredSize,
                                                    ContentSizeFitter::FitMode::PreferredSize);
  Text& label = ui::CreateText(world, "Label", box->transform(), "Hello", 40);
  RectTransform& spacer = Child("Spacer");
  auto& le = spacer.gameObject().AddComponent<LayoutElement>();
  le.preferredWidth = 30;
  le.preferredHeight = 60;
  Update();
  const float textWidth = label.PreferredWidth();
  const float textHeight = label.PreferredHeight();
  EXPECT_GT(textWidth, 60);
  EXPECT_GT(textHeight, 40);
  EXPECT_NEAR(box->rect().width, textWidth + 8, 1e-3f);
  EXPECT_NEAR(box->rect().height, textHeight + 60 + 8, 1e-3f);

  // A longer string makes everything grow at the next update.
  label.text = "Hello, crew of the ship";
  Update();
  EXPECT_GT(box->rect().width, textWidth + 100);
}

TEST_F(UiLayout, WrappedTextGetsTallerWhenNarrow) {
  Text& t = ui::CreateText(world, "Words", box->transform(), "one two three four five six seven", 30);
  RectTransform& rt = *t.rectTransform();
  rt.SetSizeDelta({2000, 100});
  const float oneLine = t.PreferredHeight();
  EXPECT_EQ(t.Lines().size(), 1u);
  rt.SetSizeDelta({150, 100});
  EXPECT_GT(t.Lines().size(), 2u);
  EXPECT_NEAR(t.PreferredHeight(), oneLine * static_cast<float>(t.Lines().size()), 1e-3f);
  t.wrap = false;
  EXPECT_EQ(t.Lines().size(), 1u);
}

// A rectangle's parts are kept while its object's components stay the same;
// each add, each part marked for destruction and each removal is seen at
// once, also for parts of several kinds asked for in turn.
TEST_F(UiLayout, PartsFollowEveryAddAndDestructionOfTheObjectsComponents) {
  GameObject& o = box->gameObject();
  EXPECT_EQ(box->parts().layoutGroup, nullptr);
  auto& group = o.AddComponent<HorizontalLayoutGroup>();
  EXPECT_EQ(box->parts().layoutGroup, &group);
  auto& element = o.AddComponent<LayoutElement>();
  EXPECT_EQ(box->parts().layoutElement, &element);
  EXPECT_EQ(box->parts().layoutGroup, &group);
  world.Destroy(group);
  EXPECT_EQ(box->parts().layoutElement, &element);
  world.Step(1.0f / 60);
  EXPECT_EQ(box->parts().layoutGroup, nullptr) << "destroyed at the frame's end";
  auto& image = o.AddComponent<Image>();
  ASSERT_EQ(box->parts().graphics.size(), 1u);
  EXPECT_EQ(box->parts().graphics[0], &image);
  world.Destroy(element);
  world.Step(1.0f / 60);
  EXPECT_EQ(box->parts().layoutElement, nullptr);
  auto& again = o.AddComponent<VerticalLayoutGroup>();
  EXPECT_EQ(box->parts().layoutGroup, &again);
  EXPECT_EQ(box->parts().graphics.size(), 1u);
}
