// Costs of the UI: laying out and listing a menu of 100 widgets (the shop
// grid and lists do this every frame), and routing a click through it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace eng;

// Ten rows of ten buttons, each with a label: 100 widgets, 211 rectangles.
RectTransform& BuildRows(World& world, Canvas& canvas) {
  RectTransform& list = ui::CreateRect(world, "List", canvas.transform());
  list.Stretch(20, 20, 200, 200);
  auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
  column.spacing = 8;
  column.padding = {10, 10, 10, 10};
  column.childControlWidth = column.childControlHeight = true;
  for (int r = 0; r < 10; ++r) {
    RectTransform& row = ui::CreateRect(world, "Row" + std::to_string(r), list.transform());
    auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.spacing = 6;
    h.childControlWidth = h.childControlHeight = true;
    for (int c = 0; c < 10; ++c) {
      Button& b = ui::CreateButton(world, "Item" + std::to_string(c), row.transform(), std::to_string(r * 10 + c),
                                   {1, 1, 1, 1}, {0, 0, 0, 1}, 20);
      b.gameObject().AddComponent<LayoutElement>().preferredWidth = 40 + static_cast<float>(c);
    }
  }
  return list;
}

void BM_LayoutOf100Widgets(benchmark::State& state) {
  World world;
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  RectTransform& list = BuildRows(world, canvas);
  Canvas::ForceUpdateCanvases(world);
  float inset = 0;
  for (auto _ : state) {
    // A changing size, as a fitted list sees when the screen changes.
    inset = inset > 40 ? 0 : inset + 1;
    list.Stretch(20 + inset, 20, 200, 200);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    benchmark::DoNotOptimize(list.rect());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_LayoutOf100Widgets);

// The whole canvas laid out and listed, changed or not: what every frame cost
// before the update laid out only what changed.
void BM_FullCanvasRebuildOf100Widgets(benchmark::State& state) {
  World world;
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  BuildRows(world, canvas);
  for (auto _ : state) {
    canvas.Rebuild();
    benchmark::DoNotOptimize(canvas.items().size());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FullCanvasRebuildOf100Widgets);

// A frame's canvas update when nothing changed, and when one button in one
// row asks for another width (the list is laid out again: the rows sit in
// its column), with the draw list.
void BM_CanvasUpdateOf100Widgets(benchmark::State& state) {
  World world;
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  BuildRows(world, canvas);
  Canvas::ForceUpdateCanvases(world);
  LayoutElement* cell = world.Find("Row3")->transform().GetChild(4)->gameObject().GetComponent<LayoutElement>();
  int n = 0;
  for (auto _ : state) {
    if (state.range(0) != 0) cell->preferredWidth = static_cast<float>(40 + ++n % 20);
    Canvas::ForceUpdateCanvases(world);
    benchmark::DoNotOptimize(canvas.items().size());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CanvasUpdateOf100Widgets)->Arg(0)->Arg(1);

void BM_GridLayoutOf100Cells(benchmark::State& state) {
  World world;
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  RectTransform& grid = ui::CreateRect(world, "Grid", canvas.transform());
  grid.Stretch(20, 20, 100, 100);
  auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
  g.padding = {10, 10, 10, 10};
  g.spacing = {10, 10};
  g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 3;
  for (int i = 0; i < 100; ++i) ui::CreateImage(world, "Cell" + std::to_string(i), grid.transform());
  for (auto _ : state) {
    g.cellSize.x = (grid.rect().width - 20 - 20) / 3;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_GridLayoutOf100Cells);

// A tap on one of the 100 buttons: canvas update, raycast, press and click.
void BM_ClickRoutingAmong100Widgets(benchmark::State& state) {
  World world;
  InputSystem input(world);
  world.AddSystem(input);
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  BuildRows(world, canvas);
  Canvas::ForceUpdateCanvases(world);
  int clicks = 0;
  for (Button* b : world.FindObjectsOfType<Button>()) b->onClick.Add([&] { ++clicks; });
  const Vec2 at = world.Find("List/Row5/Item5")->GetComponent<RectTransform>()->ScreenCenter();
  for (auto _ : state) input.InjectClick(at);
  if (clicks == 0) state.SkipWithError("the click reached no button");
  world.RemoveSystem(input);
}
BENCHMARK(BM_ClickRoutingAmong100Widgets);

}  // namespace
