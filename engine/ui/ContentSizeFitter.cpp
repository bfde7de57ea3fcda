/*
 * Resizes an element to the minimum or preferred size of its content, one axis at a time. While
 * enabled it is watched, so an edit to either fit mode is noticed by comparing it with the
 * remembered one.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ContentSizeFitter::~ContentSizeFitter() { LayoutRebuilder::Unwatch(*this); }

void ContentSizeFitter::OnEnable() {
  // Called for its side effect: it records the current modes, so the first watched check does not
  // report them as a change.
  LayoutInputsChanged();
  LayoutRebuilder::Watch(*this);
  LayoutRebuilder::MarkLayoutOf(*this);
}

void ContentSizeFitter::OnDisable() {
  LayoutRebuilder::Unwatch(*this);
  LayoutRebuilder::MarkLayoutOf(*this);
}

bool ContentSizeFitter::LayoutInputsChanged() {
  const bool changed = horizontalFit != seenHorizontal_ || verticalFit != seenVertical_;
  seenHorizontal_ = horizontalFit;
  seenVertical_ = verticalFit;
  return changed;
}

void ContentSizeFitter::SetLayout(RectTransform& rt, int axis) const {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt.SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace eng
