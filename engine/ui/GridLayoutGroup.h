#pragma once
// Children in cells of one size, filled row by row (or column by column)
// from a start corner. Without a constraint, as many columns (or rows) as fit
// the rectangle; with one, a fixed count of columns or rows.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

  // Columns and rows the current children fill with the current rectangle.
  int ColumnCount() const;
  int RowCount() const;

 protected:
  bool OwnInputsChanged() override;

 private:
  void CellCounts(int& columns, int& rows) const;
  struct Inputs {
    Vec2 cellSize, spacing;
    Corner startCorner;
    Axis startAxis;
    Constraint constraint;
    int constraintCount;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  Inputs seen_{};
};

}  // namespace eng
