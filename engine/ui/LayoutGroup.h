#pragma once
// Base of the components that arrange their children's rectangles. Children
// are placed from the group's top-left corner inward by the padding; active
// children without a layout element that ignores layout take part, in
// sibling order. A layout pass first asks every group, children first, for
// its sizes along an axis (CalculateLayoutInput), then places children from
// the root down (SetLayout); horizontal before vertical, so a text's height
// can follow its width.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class RectTransform;

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
  friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Component, public LayoutSource {
 public:
  ~LayoutGroup() override;
  void OnEnable() override;
  void OnDisable() override;
  bool LayoutInputsChanged() override;
  Component& layoutComponent() override { return *this; }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void CalculateLayoutInput(int axis) = 0;
  virtual void SetLayout(int axis) = 0;

  // The sizes this group asks of its own parent, from the last input pass.
  float minSize(int axis) const { return min_[axis]; }
  float preferredSize(int axis) const { return preferred_[axis]; }
  float flexibleSize(int axis) const { return flexible_[axis]; }

  RectTransform& rectTransform() const;
  // The children that take part, as of the last input pass.
  const std::vector<RectTransform*>& rectChildren() const { return children_; }

 protected:
  // The subclass's own fields against its last look (see LayoutSource).
  virtual bool OwnInputsChanged() = 0;
  void CollectChildren();
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // Distance from the top-left corner (inside the padding) at which content of
  // that size starts, given the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Places a child `pos` from the group's left (axis 0) or top (axis 1) edge,
  // with or without setting its size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

  std::vector<RectTransform*> children_;

 private:
  mutable Ref<RectTransform> rect_;
  RectOffset seenPadding_;
  TextAnchor seenAlignment_ = TextAnchor::UpperLeft;
  float min_[2] = {0, 0};
  float preferred_[2] = {0, 0};
  float flexible_[2] = {-1, -1};
};

}  // namespace eng
