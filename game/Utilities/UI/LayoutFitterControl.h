#pragma once
// Sizes list entries from the rectangle they are shown in, so a fixed number
// of them fills a row, a column or a grid on any screen: the width or height
// of the entries (their layout element's preferred size) or the grid's cell
// size. Every operation quietly does nothing (or returns 0) when a part it
// needs is missing.
#include <span>

namespace eng {
class Transform;
}

class LayoutFitterControl {
 public:
  // The size of each of `count` entries along a rectangle of length `length`
  // with `padding` at its two ends together and `spacing` between entries.
  static float FittedSize(float length, float padding, float spacing, float count);

  static float CalculateHorizontalLayoutItemWidth(eng::Transform* viewport, eng::Transform* item, int n);
  static float CalculateVerticalLayoutItemHeight(eng::Transform* viewport, eng::Transform* item, int n);

  static void FitHorizontalLayout(eng::Transform* viewport, std::span<eng::Transform* const> items, int n);
  static void FitHorizontalLayout(eng::Transform* viewport, eng::Transform* item, int n);
  static void FitVerticalLayout(eng::Transform* viewport, std::span<eng::Transform* const> items, int n);
  static void FitVerticalLayout(eng::Transform* viewport, eng::Transform* item, int n);

  // Cell size of the grid on `item` or its nearest ancestor, from the
  // container's rectangle; a count of 0 or less leaves that axis alone.
  static void FitGitLayout(eng::Transform* container, eng::Transform* item, int itemsPerWidth, int itemsPerHeight);
};
