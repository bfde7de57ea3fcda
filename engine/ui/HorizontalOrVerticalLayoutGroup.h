#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart.
// With childControl the group sets the children's sizes from their layout
// sizes, otherwise it only places them at their own size. With
// childForceExpand every child counts as at least 1 flexible, so spare room
// is shared out (as size when controlled, as room around it otherwise).
#include "engine/ui/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  bool OwnInputsChanged() override;

 private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  bool vertical_;
  struct Inputs {
    float spacing;
    bool expandWidth, expandHeight, controlWidth, controlHeight, reverse;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };
  Inputs seen_{};
};

}  // namespace eng
