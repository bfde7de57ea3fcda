// The canvas update lays out only what changed. Each case below changes one
// thing that moves some rectangle; after the update, the rectangles must be
// those of a layout of the whole canvas. A case whose change forgot to mark
// the layout fails here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/layout_witness.h"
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

// A fitted column holding a title, a row of two sized cells and a grid, and
// beside it a free panel with a stretched child.
struct Screen {
  World world;
  Canvas* canvas;
  RectTransform* column;
  Text* title;
  RectTransform* row;
  RectTransform* a;
  RectTransform* b;
  GridLayoutGroup* grid;
  RectTransform* free;
  RectTransform* inner;

  Screen() {
    canvas = &ui::CreateCanvas(world, "Canvas");
    column = &ui::CreateRect(world, "Column", canvas->transform());
    column->Place({0, 1}, {0, 1}, {0, 1}, {20, -20}, {400, 100});
    auto& v = column->gameObject().AddComponent<VerticalLayoutGroup>();
    v.padding = {10, 10, 10, 10};
    v.spacing = 6;
    v.childControlWidth = v.childControlHeight = true;
    v.childForceExpandHeight = false;
    column->gameObject().AddComponent<ContentSizeFitter>(ContentSizeFitter::FitMode::Unconstrained,
                                                         ContentSizeFitter::FitMode::PreferredSize);
    title = &ui::CreateText(world, "Title", column->transform(), "Level", 30);
    row = &ui::CreateRect(world, "Row", column->transform());
    auto& h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    h.spacing = 4;
    h.childControlWidth = h.childControlHeight = true;
    h.childForceExpandWidth = false;
    row->gameObject().AddComponent<LayoutElement>().preferredHeight = 40;
    a = &Cell("A", *row, 50);
    b = &Cell("B", *row, 80);
    RectTransform& g = ui::CreateRect(world, "Grid", column->transform());
    grid = &g.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {60, 30};
    grid->spacing = {5, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    for (int i = 0; i < 4; ++i) ui::CreateImage(world, "C" + std::to_string(i), g.transform());
    free = &ui::CreateRect(world, "Free", canvas->transform());
    free->Place({1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 120});
    inner = &ui::CreateRect(world, "Inner", free->transform());
    inner->Stretch(10, 10, 10, 10);
    ui::CreateImage(world, "Dot", inner->transform()).rectTransform()->Place({1, 1}, {1, 1}, {1, 1}, {}, {8, 8});
  }
  RectTransform& Cell(const std::string& name, RectTransform& parent, float width) {
    Image& img = ui::CreateImage(world, name, parent.transform());
    img.gameObject().AddComponent<LayoutElement>().preferredWidth = width;
    return *img.rectTransform();
  }
  // Sizes and positions of every rectangle, to see that a case moved one.
  std::vector<float> Picture() {
    std::vector<float> v;
    for (const auto& o : world.objects()) {
      if (o->destroying() || !o->activeInHierarchy()) continue;
      if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
        const Rect r = rt->ScreenRect();
        v.insert(v.end(), {r.x, r.y, r.width, r.height});
      }
    }
    return v;
  }
};

struct Case {
  const char* what;
  std::function<void(Screen&)> change;
  bool moves = true;  // false: the layout puts everything back where it was
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a fitted text gets longer words", [](Screen& s) { s.title->text = "A much longer level title than before"; }},
      {"a fitted text gets bigger", [](Screen& s) { s.title->fontSize = 48; }},
      {"a cell asks for another width",
       [](Screen& s) { s.a->gameObject().GetComponent<LayoutElement>()->preferredWidth = 120; }},
      {"a row's spacing", [](Screen& s) { s.row->gameObject().GetComponent<HorizontalLayoutGroup>()->spacing = 30; }},
      {"a column's padding",
       [](Screen& s) {
         s.column->gameObject().GetComponent<VerticalLayoutGroup>()->padding = {30, 5, 40, 2};
       }},
      {"a grid's cell size",
       [](Screen& s) {
         s.grid->cellSize = {90, 45};
       }},
      {"a grid's column count", [](Screen& s) { s.grid->constraintCount = 1; }},
      {"a fitter starts fitting the width",
       [](Screen& s) {
         s.column->gameObject().GetComponent<ContentSizeFitter>()->horizontalFit =
             ContentSizeFitter::FitMode::PreferredSize;
       }},
      {"a cell is hidden", [](Screen& s) { s.a->gameObject().SetActive(false); }},
      {"a cell is destroyed", [](Screen& s) { s.world.Destroy(s.a->gameObject()); }},
      {"a cell is added", [](Screen& s) { s.Cell("New", *s.row, 70); }},
      {"two cells swap places", [](Screen& s) { s.b->transform().SetSiblingIndex(0); }},
      {"a cell moves to another group", [](Screen& s) { s.a->transform().SetParent(&s.column->transform(), false); }},
      {"a cell's layout element is switched off",
       [](Screen& s) { s.a->gameObject().GetComponent<LayoutElement>()->SetEnabled(false); }},
      {"a group added to a free panel",
       [](Screen& s) {
         s.inner->gameObject().AddComponent<HorizontalLayoutGroup>().padding = {5, 0, 5, 0};
       }},
      {"a cell moved through its Transform",
       [](Screen& s) {
         s.a->transform().SetLocalPosition({300, -300, 0});
       },
       false},
      {"a free panel resized",
       [](Screen& s) {
         s.free->SetSizeDelta({320, 200});
       }},
      {"a free panel's anchors",
       [](Screen& s) {
         s.free->SetAnchors({0.5f, 0}, {1, 0.25f});
       }},
      {"a free panel's pivot",
       [](Screen& s) {
         s.free->SetPivot({0, 0});
       }},
      {"a stretched child's margins", [](Screen& s) { s.inner->Stretch(40, 0, 0, 30); }},
      {"a title hidden and shown in one frame",
       [](Screen& s) {
         s.title->text = "Another title, long enough to wrap onto a second line";
         s.title->gameObject().SetActive(false);
         s.title->gameObject().SetActive(true);
       }},
  };
  return cases;
}

TEST(UiDirtyLayout, EveryChangeLaysOutWhatTheWholeLayoutWould) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    Screen s;
    uitest::LayoutWitness witness;
    ASSERT_TRUE(witness.Check(s.world)) << witness.Report();
    const std::vector<float> before = s.Picture();
    c.change(s);
    EXPECT_TRUE(witness.Check(s.world)) << witness.Report();
    if (c.moves) {
      EXPECT_NE(s.Picture(), before) << "the change moved no rectangle";
    }
  }
}

// Nothing changed: the update lays nothing out again.
TEST(UiDirtyLayout, AQuietUpdateLaysOutNothing) {
  Screen s;
  Canvas::ForceUpdateCanvases(s.world);
  EXPECT_FALSE(LayoutRebuilder::Pending(s.world));
  // A value written again unchanged marks nothing either.
  s.free->SetSizeDelta(s.free->sizeDelta());
  s.title->text = std::string("Level");
  s.grid->cellSize = {60, 30};
  EXPECT_FALSE(LayoutRebuilder::Pending(s.world));
  s.free->SetSizeDelta({1, 1});
  EXPECT_TRUE(LayoutRebuilder::Pending(s.world));
}

// The immediate operations still lay out at once, marked or not, and the
// whole-canvas update still gives the same rectangles after them.
TEST(UiDirtyLayout, ImmediateRebuildStillLaysOutAtOnce) {
  Screen s;
  uitest::LayoutWitness witness;
  ASSERT_TRUE(witness.Check(s.world));
  s.a->gameObject().GetComponent<LayoutElement>()->preferredWidth = 200;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*s.row);
  EXPECT_FLOAT_EQ(s.a->rect().width, 200);
  EXPECT_TRUE(witness.Check(s.world)) << witness.Report();
}

}  // namespace

namespace {

// A rectangle is kept between updates, and is worked out again as soon as
// anything it depends on changes: no update is needed to read it.
TEST(UiDirtyLayout, ARectangleFollowsItsParentAtOnce) {
  Screen s;
  Canvas::ForceUpdateCanvases(s.world);
  EXPECT_FLOAT_EQ(s.inner->rect().width, 180);  // 200 less 10 and 10
  s.free->SetSizeDelta({300, 120});
  EXPECT_FLOAT_EQ(s.inner->rect().width, 280);
  s.free->SetAnchors({0, 0}, {1, 0});
  EXPECT_FLOAT_EQ(s.inner->rect().width, 720 + 300 - 20);
  // Under another parent it stretches over that one.
  s.inner->transform().SetParent(&s.row->transform(), false);
  EXPECT_FLOAT_EQ(s.inner->rect().width, s.row->rect().width - 20);
  // Under a plain object it has no parent rectangle; one added is seen.
  GameObject& plain = s.world.CreateObject("Plain", &s.canvas->transform());
  s.inner->transform().SetParent(&plain.transform(), false);
  EXPECT_FLOAT_EQ(s.inner->rect().width, -20);
  plain.AddComponent<RectTransform>().SetSizeDelta({50, 50});
  EXPECT_FLOAT_EQ(s.inner->rect().width, 30);
}

}  // namespace

namespace {

// A size, anchors or pivot changed forget only the kept rectangles of that
// element and those below it. Every rectangle read after such a change must
// equal the one worked out with every kept rectangle forgotten.
TEST(UiDirtyLayout, AResizedElementForgetsTheRectanglesBelowIt) {
  struct Resize {
    const char* what;
    std::function<void(Screen&)> change;
  };
  const std::vector<Resize> resizes = {
      {"a free panel resized",
       [](Screen& s) {
         s.free->SetSizeDelta({320, 200});
       }},
      {"a free panel's anchors",
       [](Screen& s) {
         s.free->SetAnchors({0.5f, 0}, {1, 0.25f});
       }},
      {"a free panel's pivot",
       [](Screen& s) {
         s.free->SetPivot({0, 0});
       }},
      {"a stretched child's margins", [](Screen& s) { s.inner->Stretch(40, 0, 0, 30); }},
      {"a panel placed anew",
       [](Screen& s) {
         s.free->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-100, -60});
       }},
      {"a column resized",
       [](Screen& s) {
         s.column->SetSizeDelta({300, 500});
       }},
  };
  for (const Resize& c : resizes) {
    SCOPED_TRACE(c.what);
    Screen s;
    Canvas::ForceUpdateCanvases(s.world);
    std::vector<const RectTransform*> all;
    for (const auto& o : s.world.objects())
      if (const RectTransform* rt = o->GetComponent<RectTransform>()) all.push_back(rt);
    const auto read = [&all] {
      std::vector<float> v;
      for (const RectTransform* rt : all) {
        const Rect r = rt->rect();
        v.insert(v.end(), {r.x, r.y, r.width, r.height});
      }
      return v;
    };
    // A rectangle coming forgets every kept one.
    const auto readAfresh = [&] {
      GameObject& probe = s.world.CreateObject("Probe");
      probe.AddComponent<RectTransform>();
      const std::vector<float> v = read();
      s.world.Destroy(probe);
      return v;
    };
    const std::vector<float> before = read();
    c.change(s);
    const std::vector<float> kept = read();
    EXPECT_NE(kept, before) << "the change resized no rectangle";
    EXPECT_EQ(kept, readAfresh());
    Canvas::ForceUpdateCanvases(s.world);
    EXPECT_EQ(read(), readAfresh());
  }
  // The dot sits two levels below the panel: it follows at once.
  Screen s;
  Canvas::ForceUpdateCanvases(s.world);
  RectTransform* dot = s.inner->childRects().at(0);
  EXPECT_FLOAT_EQ(dot->rect().width, 8);
  dot->SetAnchors({0, 0}, {1, 1});
  EXPECT_FLOAT_EQ(dot->rect().width, 180 + 8);
  s.free->SetSizeDelta({300, 120});
  EXPECT_FLOAT_EQ(dot->rect().width, 280 + 8);
}

}  // namespace

namespace {

// The screen-space root covers the screen after every update, whatever was
// done to its transform or rectangle since the last one.
TEST(UiDirtyLayout, TheRootCoversTheScreenAfterEveryUpdate) {
  struct Change {
    const char* what;
    std::function<void(Screen&)> change;
  };
  const std::vector<Change> changes = {
      {"nothing", [](Screen&) {}},
      {"moved",
       [](Screen& s) {
         s.canvas->transform().SetPosition({10, 20, 5});
       }},
      {"turned",
       [](Screen& s) {
         s.canvas->transform().SetRotation(Quat::AngleAxis(20, {0, 0, 1}));
       }},
      {"scaled",
       [](Screen& s) {
         s.canvas->transform().SetLocalScale({2, 2, 1});
       }},
      {"resized",
       [](Screen& s) {
         s.canvas->rectTransform().SetSizeDelta({100, 100});
       }},
      {"anchored elsewhere",
       [](Screen& s) {
         s.canvas->rectTransform().SetAnchors({0, 0}, {1, 1});
       }},
      {"another pivot",
       [](Screen& s) {
         s.canvas->rectTransform().SetPivot({0, 1});
       }},
      {"placed elsewhere",
       [](Screen& s) {
         s.canvas->rectTransform().SetAnchoredPosition({3, 4});
       }},
      {"nothing again", [](Screen&) {}},
  };
  Screen s;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.change(s);
    Canvas::ForceUpdateCanvases(s.world);
    const Transform& t = s.canvas->transform();
    const RectTransform& rt = s.canvas->rectTransform();
    EXPECT_EQ(t.localPosition(), (Vec3{360, 640, 0}));
    EXPECT_EQ(t.localRotation(), Quat::Identity());
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(rt.anchorMin(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rt.anchorMax(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rt.pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rt.sizeDelta(), (Vec2{720, 1280}));
    EXPECT_FLOAT_EQ(s.inner->rect().width, 180);
  }
}

}  // namespace
