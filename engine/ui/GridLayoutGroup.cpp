/*
 * Lays children out in equal cells. Each axis first reports the size the group wants and then
 * places, with the horizontal pass ahead of the vertical one: the row count can depend on the
 * final width, and cell positions on both. Placing works on the children gathered by
 * CalculateLayoutInput, so that has to run before SetLayout or the count queries mean anything.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// Division rounded up: 7 children in lines of 3 need (7 + 3 - 1) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
// How many cells of `cell` with `gap` between them fit in `space`.
int FitCount(float space, float cell, float gap) {
  // A cell and gap that take up no room would divide by zero or less, so the count is unbounded
  // instead.
  if (cell + gap <= 0) return INT_MAX;
  // The last cell needs no gap after it, hence space + gap: 320 with cells of 100 and gaps of 10
  // gives 330 / 110 = 3. The small addend keeps float error from turning an exact fit into 2, and
  // at least one cell is counted however narrow the space.
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

bool GridLayoutGroup::OwnInputsChanged() {
  const Inputs now{cellSize, spacing, startCorner, startAxis, constraint, constraintCount};
  const bool changed = !(now == seen_);
  seen_ = now;
  return changed;
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  CollectChildren();
  const int n = static_cast<int>(children_.size());
  const int count = std::max(1, constraintCount);
  if (axis == 0) {
    // With 7 children and no constraint the minimum is 1 column and the preferred count 3, the
    // square root rounded up, for a roughly square block. Cells 100 wide and 10 apart without
    // padding then ask for 100 and 320, the gap after the last column being taken off.
    int minColumns = 1, preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    if (constraint == Constraint::FixedColumnCount) minColumns = preferredColumns = count;
    if (constraint == Constraint::FixedRowCount) minColumns = preferredColumns = CeilDiv(n, count);
    const float pad = static_cast<float>(padding.horizontal());
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
    return;
  }
  int rows;
  if (constraint == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, count);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
  } else {
    // Reads the rectangle's width, so the horizontal pass must already have sized it; a stale
    // width gives the wrong number of rows.
    const float width = rectTransform().rect().width - static_cast<float>(padding.horizontal());
    rows = CeilDiv(n, FitCount(width, cellSize.x, spacing.x));
  }
  const float space =
      static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

// Gives the capacity of the grid, not the cells in use: 2 children with 4 fixed columns still
// yield 4 columns and 1 row. SetLayout trims this to the used block.
void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
  const int n = static_cast<int>(children_.size());
  const int count = std::max(1, constraintCount);
  const Rect r = rectTransform().rect();
  columns = rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    if (n > columns) rows = CeilDiv(n, columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    if (n > rows) columns = CeilDiv(n, rows);
  } else {
    columns = FitCount(r.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
    rows = FitCount(r.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
  }
}

int GridLayoutGroup::ColumnCount() const {
  int c, r;
  CellCounts(c, r);
  return c;
}

int GridLayoutGroup::RowCount() const {
  int c, r;
  CellCounts(c, r);
  return r;
}

void GridLayoutGroup::SetLayout(int axis) {
  const int n = static_cast<int>(children_.size());
  if (axis == 0) {
    // Sizes now; both positions in the vertical pass, once widths are final.
    for (RectTransform* child : children_)
      child->Place({0, 1}, {0, 1}, child->pivot(), child->anchoredPosition(), cellSize);
    return;
  }
  if (n == 0) return;
  int columns, rows;
  CellCounts(columns, rows);
  const int perLine = startAxis == Axis::Horizontal ? columns : rows;
  int usedColumns, usedRows;
  // Only the used cells count for alignment. With room for 4 columns and just 2 children, the
  // block is 2 columns by 1 row, so centring centres those two cells rather than four.
  if (startAxis == Axis::Horizontal) {
    usedColumns = std::clamp(columns, 1, n);
    usedRows = std::clamp(rows, 1, CeilDiv(n, perLine));
  } else {
    usedRows = std::clamp(rows, 1, n);
    usedColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
  }
  const float needX = static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
  const float needY = static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y;
  const float startX = GetStartOffset(0, needX);
  const float startY = GetStartOffset(1, needY);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int cx = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int cy = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    // Mirroring happens within the used block: with 3 used columns filled row by row, child 3
    // falls in column 0 of the second row and moves to column 2.
    if (fromRight) cx = usedColumns - 1 - cx;
    if (fromBottom) cy = usedRows - 1 - cy;
    RectTransform& child = *children_[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(cx), cellSize.x);
    SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(cy), cellSize.y);
  }
}

}  // namespace eng
