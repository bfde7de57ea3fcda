/*
 * Arranges children in a line. For each axis CalculateLayoutInput adds up what the children ask
 * for, and SetLayout later divides the group's actual size using those stored totals, so the two
 * must run in that order for the same axis. Both get a child's sizes from ChildSizes, which keeps
 * measuring and placing in agreement. Along the line children share the room; across it each is
 * fitted on its own.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// An uncontrolled child reports its own size as both minimum and preferred, so it can't be
// squeezed. Force-expand still makes it flexible, which widens its slot and not the child.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    min = preferred = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    flexible = 0;
  }
  if (expand) flexible = std::max(flexible, 1.0f);
}

bool HorizontalOrVerticalLayoutGroup::OwnInputsChanged() {
  const Inputs now{spacing,           childForceExpandWidth, childForceExpandHeight,
                   childControlWidth, childControlHeight,    reverseArrangement};
  // The snapshot is replaced on every call, so a change is reported once and the caller has to act
  // on it.
  const bool changed = !(now == seen_);
  seen_ = now;
  return changed;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
  CollectChildren();
  const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  // Across the arrangement the largest child counts; along it they add up.
  const bool across = vertical_ != (axis == 1);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  for (const RectTransform* child : children_) {
    float mn, pr, fl;
    ChildSizes(*child, axis, mn, pr, fl);
    if (across) {
      totalMin = std::max(totalMin, mn + pad);
      totalPreferred = std::max(totalPreferred, pr + pad);
      totalFlexible = std::max(totalFlexible, fl);
    } else {
      totalMin += mn + spacing;
      totalPreferred += pr + spacing;
      totalFlexible += fl;
    }
  }
  // The loop adds a gap after every child, one too many: sizes of 100, 100 and 100 with spacing 10
  // reach 330 and drop to 320. Without children nothing was added, so nothing is taken off.
  if (!across && !children_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  const float size = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool across = vertical_ != (axis == 1);
  const int n = static_cast<int>(children_.size());
  auto childAt = [&](int i) -> RectTransform& {
    return *children_[static_cast<std::size_t>(reverseArrangement ? n - 1 - i : i)];
  };

  if (across) {
    const float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    for (int i = 0; i < n; ++i) {
      RectTransform& child = childAt(i);
      float mn, pr, fl;
      ChildSizes(child, axis, mn, pr, fl);
      // A child gets the inner room, but no less than its minimum and, unless flexible, no more
      // than its preferred size. In a group of 200 with 20 of padding, a child preferring 80 gets
      // 80, a flexible one 180. The inner max keeps the upper bound from falling below the lower,
      // which std::clamp does not allow.
      const float space = std::clamp(inner, mn, std::max(mn, fl > 0 ? size : pr));
      const float start = GetStartOffset(axis, space);
      if (control) {
        SetChildAlongAxis(child, axis, start, space);
      } else {
        const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        SetChildAlongAxis(child, axis, start + (space - own) * alignment);
      }
    }
    return;
  }

  const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float perFlexible = 0;
  // Room beyond the preferred total either goes to flexible children or, when there are none,
  // shifts the whole row by the alignment. A surplus of 60 over flexible sizes 1 and 2 is 20 per
  // unit, so they grow by 20 and 40.
  const float surplus = size - preferredSize(axis);
  if (surplus > 0) {
    if (flexibleSize(axis) == 0)
      pos = GetStartOffset(axis, preferredSize(axis) - pad);
    else if (flexibleSize(axis) > 0)
      perFlexible = surplus / flexibleSize(axis);
  }
  float minToPreferred = 0;
  // Below the preferred total all children shrink by the same fraction: a minimum of 100, a
  // preferred 300 and an actual 200 give 0.5, halfway for each. Equal totals would divide by zero,
  // so the factor then stays 0.
  if (minSize(axis) != preferredSize(axis))
    minToPreferred = Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
  for (int i = 0; i < n; ++i) {
    RectTransform& child = childAt(i);
    float mn, pr, fl;
    ChildSizes(child, axis, mn, pr, fl);
    const float childSize = Lerp(mn, pr, minToPreferred) + fl * perFlexible;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
      SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot, not the child's own size, so the room around an uncontrolled child is
    // kept.
    pos += childSize + spacing;
  }
}

}  // namespace eng
