/*
 * Keeps an element's size fields in play for the layout: enabling and disabling mark its layout
 * root, and while it is watched a snapshot comparison tells whether the fields changed.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace eng {

LayoutElement::~LayoutElement() { LayoutRebuilder::Unwatch(*this); }

void LayoutElement::OnEnable() {
  // Refreshes the snapshot so that earlier edits are not reported again.
  LayoutInputsChanged();
  LayoutRebuilder::Watch(*this);
  LayoutRebuilder::MarkLayoutOf(*this);
}

void LayoutElement::OnDisable() {
  LayoutRebuilder::Unwatch(*this);
  LayoutRebuilder::MarkLayoutOf(*this);
}

bool LayoutElement::LayoutInputsChanged() {
  const Inputs now{ignoreLayout,    minWidth,      minHeight,      preferredWidth,
                   preferredHeight, flexibleWidth, flexibleHeight, layoutPriority};
  const bool changed = !(now == seen_);
  seen_ = now;
  return changed;
}

}  // namespace eng
