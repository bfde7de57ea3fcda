// Fitting entries to the rectangle they are shown in: the formula, the grid
// form and the row forms with their guards.
#include <gtest/gtest.h>

#include <vector>

#include "Utilities/UI/FitCellSizeGridLayout.h"
#include "Utilities/UI/LayoutFitterControl.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Checks how the entries of a layout are sized so that a given number of them fills a container.
// The plain formula comes first: the length less the padding, less one spacing for each gap
// between entries, divided by the count. The fixture then builds containers under one canvas, and
// the tests put a grid, a row or a column group on them and call the fitter directly. Grids
// receive a cell size, while rows and columns write a preferred size into the layout element of an
// entry. The forms differ in how they treat bad input, and the guard tests pin those differences
// down.
TEST(LayoutFitterFormula, SharesTheLengthLessPaddingAndSpacing) {
  EXPECT_FLOAT_EQ(LayoutFitterControl::FittedSize(640, 20, 10, 3), 200);
  EXPECT_FLOAT_EQ(LayoutFitterControl::FittedSize(640, 20, 10, 1), 620) << "one entry: no spacing";
  EXPECT_FLOAT_EQ(LayoutFitterControl::FittedSize(500, 0, 0, 2.5f), 200) << "fractional counts";
  EXPECT_LT(LayoutFitterControl::FittedSize(30, 20, 10, 3), 0);
}

class LayoutFitterTest : public ::testing::Test {
 protected:
  eng::World world;
  // Initialised from the world, so it has to stay declared after it.
  eng::Canvas& canvas = eng::ui::CreateCanvas(world, "Canvas");

  eng::RectTransform& Container(float w, float h) {
    eng::RectTransform& r = eng::ui::CreateRect(world, "Container", canvas.transform());
    r.SetSize({w, h});
    return r;
  }
  // Passing false leaves out the layout element, which rows and columns treat differently.
  eng::RectTransform& Entry(eng::RectTransform& parent, bool withElement = true) {
    eng::RectTransform& e = eng::ui::CreateRect(world, "Entry", parent.transform());
    if (withElement) e.gameObject().AddComponent<eng::LayoutElement>();
    return e;
  }
};

TEST_F(LayoutFitterTest, GridCellsFitTheContainer) {
  eng::RectTransform& c = Container(640, 430);
  auto& grid = c.gameObject().AddComponent<eng::GridLayoutGroup>();
  grid.padding = {10, 10, 10, 10};
  grid.spacing = {10, 10};
  eng::RectTransform& first = Entry(c);
  Entry(c);
  // Across, 640 less 20 of padding and two gaps of 10 leaves 600 for three cells; down, 430 less
  // 20 and one gap leaves 400 for two. Both give 200.
  LayoutFitterControl::FitGitLayout(&c.transform(), &first.transform(), 3, 2);
  EXPECT_FLOAT_EQ(grid.cellSize.x, 200);
  EXPECT_FLOAT_EQ(grid.cellSize.y, 200);
  // No world step has run here, so the size can only come from the fitter's own call.
  EXPECT_FLOAT_EQ(first.size().x, 200) << "children are laid out at once";
}

TEST_F(LayoutFitterTest, GridCountOfZeroLeavesThatAxisAndNarrowGridsGoNegative) {
  eng::RectTransform& c = Container(640, 430);
  auto& grid = c.gameObject().AddComponent<eng::GridLayoutGroup>();
  grid.cellSize = {77, 55};
  grid.padding = {10, 10, 10, 10};
  grid.spacing = {10, 10};
  eng::RectTransform& first = Entry(c);
  // Each axis is guarded on its own: a count of zero keeps the width of 77 while the height is
  // still fitted to 200.
  LayoutFitterControl::FitGitLayout(&c.transform(), &first.transform(), 0, 2);
  EXPECT_FLOAT_EQ(grid.cellSize.x, 77);
  EXPECT_FLOAT_EQ(grid.cellSize.y, 200);
  LayoutFitterControl::FitGitLayout(&c.transform(), &first.transform(), -1, 0);
  EXPECT_FLOAT_EQ(grid.cellSize.x, 77);
  EXPECT_FLOAT_EQ(grid.cellSize.y, 200);

  c.SetSize({30, 430});
  // 30 less 20 of padding and 20 of spacing is -10, shared by three. The grid form stores this
  // negative width as it is, unlike the row form below.
  LayoutFitterControl::FitGitLayout(&c.transform(), &first.transform(), 3, 0);
  EXPECT_LT(grid.cellSize.x, 0);
}

TEST_F(LayoutFitterTest, GridGuardsDoNothing) {
  eng::RectTransform& c = Container(640, 430);
  auto& grid = c.gameObject().AddComponent<eng::GridLayoutGroup>();
  grid.cellSize = {5, 5};
  eng::RectTransform& first = Entry(c);
  LayoutFitterControl::FitGitLayout(nullptr, &first.transform(), 3, 2);
  eng::GameObject& bare = world.CreateObject("NoRect", &canvas.transform());
  LayoutFitterControl::FitGitLayout(&bare.transform(), &first.transform(), 3, 2);
  eng::RectTransform& other = Container(100, 100);
  // The entry passed here is a sibling of the grid's container, so the valid container alone is
  // not enough to change the grid.
  LayoutFitterControl::FitGitLayout(&c.transform(), &other.transform(), 3, 2);  // no grid above the entry
  EXPECT_FLOAT_EQ(grid.cellSize.x, 5);
  EXPECT_FLOAT_EQ(grid.cellSize.y, 5);
}

TEST_F(LayoutFitterTest, RowEntriesGetTheFittedWidth) {
  eng::RectTransform& row = Container(620, 200);
  auto& group = row.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
  group.padding = {10, 10, 0, 0};
  group.spacing = 20;
  // Three entries go in but the count given below is 2. The width follows the count, not the
  // length of the list: 620 less 20 of padding and one gap of 20, halved, is 290.
  std::vector<eng::Transform*> entries{&Entry(row).transform(), &Entry(row).transform(),
                                       &Entry(row, false).transform()};
  EXPECT_FLOAT_EQ(LayoutFitterControl::CalculateHorizontalLayoutItemWidth(&row.transform(), entries[0], 2), 290);
  LayoutFitterControl::FitHorizontalLayout(&row.transform(), entries, 2);
  EXPECT_FLOAT_EQ(entries[0]->gameObject().GetComponent<eng::LayoutElement>()->preferredWidth, 290);
  EXPECT_FLOAT_EQ(entries[1]->gameObject().GetComponent<eng::LayoutElement>()->preferredWidth, 290);
  // The entry without a layout element is skipped, but still gets a width from the calculation.
  EXPECT_FLOAT_EQ(LayoutFitterControl::CalculateHorizontalLayoutItemWidth(&row.transform(), entries[2], 2), 290);
}

TEST_F(LayoutFitterTest, RowGuardsReturnZeroOrChangeNothing) {
  eng::RectTransform& row = Container(100, 200);
  auto& group = row.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
  group.padding = {10, 10, 0, 0};
  group.spacing = 50;
  eng::RectTransform& e = Entry(row);
  auto* element = e.gameObject().GetComponent<eng::LayoutElement>();
  EXPECT_EQ(LayoutFitterControl::CalculateHorizontalLayoutItemWidth(nullptr, &e.transform(), 2), 0);
  EXPECT_EQ(LayoutFitterControl::CalculateHorizontalLayoutItemWidth(&row.transform(), nullptr, 2), 0);
  EXPECT_EQ(LayoutFitterControl::CalculateHorizontalLayoutItemWidth(&row.transform(), &e.transform(), 0), 0);
  eng::RectTransform& loose = Container(100, 100);
  // An entry outside the row has no row group above it, which also gives zero.
  EXPECT_EQ(LayoutFitterControl::CalculateHorizontalLayoutItemWidth(&row.transform(), &loose.transform(), 2), 0);
  // Narrower than its paddings and spacing: the row form leaves the entries alone.
  std::vector<eng::Transform*> entries{&e.transform()};
  // 100 less 20 of padding and two gaps of 50 is already negative, so both the list and the
  // single-entry overloads must stop before writing.
  LayoutFitterControl::FitHorizontalLayout(&row.transform(), entries, 3);
  LayoutFitterControl::FitHorizontalLayout(&row.transform(), &e.transform(), 3);
  LayoutFitterControl::FitHorizontalLayout(&row.transform(), std::vector<eng::Transform*>{}, 3);
  // Still the value the new element started with, since none of the three calls wrote to it.
  EXPECT_FLOAT_EQ(element->preferredWidth, -1);
}

TEST_F(LayoutFitterTest, ColumnsNeedALayoutElementOnTheEntry) {
  eng::RectTransform& column = Container(200, 630);
  auto& group = column.gameObject().AddComponent<eng::VerticalLayoutGroup>();
  group.padding = {0, 0, 15, 15};
  group.spacing = 10;
  eng::RectTransform& with = Entry(column);
  eng::RectTransform& without = Entry(column, false);
  // 630 less 30 of padding and two gaps of 10 leaves 580, a third of which is 193.33.
  EXPECT_FLOAT_EQ(LayoutFitterControl::CalculateVerticalLayoutItemHeight(&column.transform(), &with.transform(), 3),
                  193.333333f);
  // Here a column parts from a row: without a layout element the calculation itself gives zero.
  EXPECT_EQ(LayoutFitterControl::CalculateVerticalLayoutItemHeight(&column.transform(), &without.transform(), 3), 0);
  // With two entries there is one gap, so 630 less 30 and 10 is halved to 295.
  LayoutFitterControl::FitVerticalLayout(&column.transform(), &with.transform(), 2);
  EXPECT_FLOAT_EQ(with.gameObject().GetComponent<eng::LayoutElement>()->preferredHeight, 295);
}

TEST_F(LayoutFitterTest, TheCellFitterSizesItsOwnGridOnce) {
  eng::RectTransform& c = Container(600, 300);
  auto& grid = c.gameObject().AddComponent<eng::GridLayoutGroup>();
  grid.padding = {0, 0, 0, 0};
  grid.spacing = {0, 0};
  auto& fitter = c.gameObject().AddComponent<FitCellSizeGridLayout>();
  fitter.itemPerWidth = 2.5f;
  fitter.itemPerHeight = 1;
  // Nothing calls the fitter directly; the component does its work during this step, so its counts
  // must be set before it. With 2.5 entries across, 600 becomes 240, and one entry down takes the
  // whole 300.
  world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(grid.cellSize.x, 240);
  EXPECT_FLOAT_EQ(grid.cellSize.y, 300);
}

}  // namespace
