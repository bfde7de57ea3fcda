/*
 * Measures a viewport or container after forcing its layout, divides the length among a number of
 * entries and writes the share as a preferred size or a grid cell size. Row and column calls meet
 * in FitAll or FitOne, told apart by an axis of 0 for width and 1 for height; both get the size
 * through the public Calculate methods, which end in CalculateAlong and FittedSize. The grid has
 * its own path and shares only the measuring and the division. Nothing is kept between calls, so a
 * changed rectangle needs a new call.
 */
#include "Utilities/UI/LayoutFitterControl.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

eng::RectTransform* RectOf(eng::Transform* t) {
  return t ? t->gameObject().GetComponent<eng::RectTransform>() : nullptr;
}
eng::LayoutElement* ElementOf(eng::Transform* t) {
  return t ? t->gameObject().GetComponent<eng::LayoutElement>() : nullptr;
}

// The layout must be current before its rectangle is measured.
void Rebuild(eng::RectTransform& rect) {
  eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  eng::Canvas::ForceUpdateCanvases(rect.world());
}

template <class Group>
float CalculateAlong(eng::Transform* viewport, eng::Transform* item, int n, int axis) {
  // The check on n also keeps the count in FittedSize from being zero, which would divide by zero.
  if (!viewport || !item || n <= 0) return 0;
  eng::RectTransform* view = RectOf(viewport);
  if (!view) return 0;
  // Padding and spacing come from the group found from the item upwards, while the length comes
  // from the viewport, so the two may sit on different objects.
  auto* group = item->gameObject().GetComponentInParent<Group>();
  if (!group) return 0;
  Rebuild(*view);
  const float length = axis == 0 ? view->rect().width : view->rect().height;
  const float padding = static_cast<float>(axis == 0 ? group->padding.horizontal() : group->padding.vertical());
  return LayoutFitterControl::FittedSize(length, padding, group->spacing, static_cast<float>(n));
}

void SetPreferred(eng::LayoutElement& element, int axis, float size) {
  if (axis == 0) {
    element.preferredWidth = size;
  } else {
    element.preferredHeight = size;
  }
}

float Calculate(eng::Transform* viewport, eng::Transform* item, int n, int axis) {
  return axis == 0 ? LayoutFitterControl::CalculateHorizontalLayoutItemWidth(viewport, item, n)
                   : LayoutFitterControl::CalculateVerticalLayoutItemHeight(viewport, item, n);
}

void FitAll(eng::Transform* viewport, std::span<eng::Transform* const> items, int n, int axis) {
  if (items.empty() || !viewport || n <= 0) return;
  // The first item stands for the whole list: its group supplies padding and spacing. If it is
  // null, or in a column lacks a layout element, the size is 0 and no item is fitted, whereas a
  // later item with a missing part is merely skipped.
  const float size = Calculate(viewport, items.front(), n, axis);
  // Padding and gaps can use up the whole length; the items then keep the preferred size they had.
  if (size <= 0) return;
  eng::RectTransform* view = RectOf(viewport);
  if (!view) return;
  for (eng::Transform* item : items) {
    eng::RectTransform* rect = RectOf(item);
    eng::LayoutElement* element = ElementOf(item);
    if (!rect || !element) continue;
    SetPreferred(*element, axis, size);
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  }
  // Runs after the loop, so the viewport is laid out once with all the new sizes in place.
  Rebuild(*view);
}

void FitOne(eng::Transform* viewport, eng::Transform* item, int n, int axis) {
  const float size = Calculate(viewport, item, n, axis);
  if (size <= 0) return;
  eng::RectTransform* view = RectOf(viewport);
  eng::RectTransform* rect = RectOf(item);
  eng::LayoutElement* element = ElementOf(item);
  if (!view || !rect || !element) return;
  SetPreferred(*element, axis, size);
  eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*view);
  eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  eng::Canvas::ForceUpdateCanvases(view->world());
}

}  // namespace

float LayoutFitterControl::FittedSize(float length, float padding, float spacing, float count) {
  // There is one gap fewer than entries. With length 1000, padding 40, spacing 20 and count 4 the
  // gaps take 60, leaving 900, or 225 each. The count must not be zero.
  return (length - padding - spacing * (count - 1)) / count;
}

float LayoutFitterControl::CalculateHorizontalLayoutItemWidth(eng::Transform* viewport, eng::Transform* item, int n) {
  return CalculateAlong<eng::HorizontalLayoutGroup>(viewport, item, n, 0);
}

float LayoutFitterControl::CalculateVerticalLayoutItemHeight(eng::Transform* viewport, eng::Transform* item, int n) {
  // Unlike the row, a column entry must be able to take the height.
  if (!RectOf(item) || !ElementOf(item)) return 0;
  return CalculateAlong<eng::VerticalLayoutGroup>(viewport, item, n, 1);
}

void LayoutFitterControl::FitHorizontalLayout(eng::Transform* viewport, std::span<eng::Transform* const> items, int n) {
  FitAll(viewport, items, n, 0);
}
void LayoutFitterControl::FitHorizontalLayout(eng::Transform* viewport, eng::Transform* item, int n) {
  FitOne(viewport, item, n, 0);
}
void LayoutFitterControl::FitVerticalLayout(eng::Transform* viewport, std::span<eng::Transform* const> items, int n) {
  FitAll(viewport, items, n, 1);
}
void LayoutFitterControl::FitVerticalLayout(eng::Transform* viewport, eng::Transform* item, int n) {
  FitOne(viewport, item, n, 1);
}

void LayoutFitterControl::FitGitLayout(eng::Transform* container, eng::Transform* item, int itemsPerWidth,
                                       int itemsPerHeight) {
  if (!container) return;
  eng::RectTransform* rect = RectOf(container);
  if (!rect) return;
  eng::GridLayoutGroup* grid = item ? item->gameObject().GetComponentInParent<eng::GridLayoutGroup>() : nullptr;
  if (!grid) return;
  Rebuild(*rect);
  // Copied before either cell side is written, so both axes are worked out from the same
  // measurement.
  const eng::Rect r = rect->rect();
  // Written even when it comes out zero or negative: a grid that cannot fit
  // shows it rather than keeping a stale size.
  if (itemsPerHeight > 0)
    grid->cellSize.y = FittedSize(r.height, static_cast<float>(grid->padding.vertical()), grid->spacing.y,
                                  static_cast<float>(itemsPerHeight));
  if (itemsPerWidth > 0)
    grid->cellSize.x = FittedSize(r.width, static_cast<float>(grid->padding.horizontal()), grid->spacing.x,
                                  static_cast<float>(itemsPerWidth));
  eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  // The cells have just changed size, so each child lays out its own content again after the
  // container has been rebuilt.
  for (eng::RectTransform* child : rect->childRects()) eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*child);
  eng::Canvas::ForceUpdateCanvases(rect->world());
}
