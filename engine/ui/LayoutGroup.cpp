/*
 * Does the work that layout groups share: choosing the children that take part, storing the sizes
 * asked of the parent, and turning a child's place along one axis into anchors, position and size
 * delta. Subclasses supply the arrangement itself. While enabled, a group is watched, so direct
 * writes to its fields are found by comparison with the last look.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform& LayoutGroup::rectTransform() const {
  if (RectTransform* cached = rect_.Get(); cached && !cached->destroying()) return *cached;
  RectTransform* rt = GetComponent<RectTransform>();
  // An object without a rectangle is given one, so the returned reference is valid either way.
  if (!rt) rt = &gameObject().AddComponent<RectTransform>();
  rect_ = Ref<RectTransform>(*rt);
  return *rt;
}

LayoutGroup::~LayoutGroup() { LayoutRebuilder::Unwatch(*this); }

void LayoutGroup::OnEnable() {
  LayoutInputsChanged();  // the look starts from today's fields
  LayoutRebuilder::Watch(*this);
  LayoutRebuilder::MarkLayoutOf(*this);
}

void LayoutGroup::OnDisable() {
  LayoutRebuilder::Unwatch(*this);
  LayoutRebuilder::MarkLayoutOf(*this);
}

bool LayoutGroup::LayoutInputsChanged() {
  // Asked on its own line because the || below could skip the call and leave the subclass's
  // snapshot old.
  const bool own = OwnInputsChanged();
  const bool changed = own || !(padding == seenPadding_) || childAlignment != seenAlignment_;
  seenPadding_ = padding;
  seenAlignment_ = childAlignment;
  return changed;
}

void LayoutGroup::CollectChildren() {
  children_.clear();
  for (RectTransform* rt : rectTransform().childRects()) {
    const GameObject& o = rt->gameObject();
    if (o.destroying() || !o.activeInHierarchy()) continue;
    const LayoutElement* le = rt->parts().layoutElement;
    if (le && le->enabled() && le->ignoreLayout) continue;
    children_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  min_[axis] = min;
  preferred_[axis] = preferred;
  flexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = axis == 0 ? rectTransform().rect().width : rectTransform().rect().height;
  // Width 200, padding 10 left and 20 right and content 100 leave 70; at a fraction of 0.5 the
  // start is 10 + 35 = 45. Content that is too large makes the surplus negative and pulls the
  // start back.
  const float surplus = available - (requiredSpaceWithoutPadding + pad);
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, axis == 0 ? child.sizeDelta().x : child.sizeDelta().y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Anchored to the parent's left edge (axis 0) or top edge (axis 1).
  Vec2 amin = child.anchorMin(), amax = child.anchorMax(), sd = child.sizeDelta(), ap = child.anchoredPosition();
  const Vec2 pv = child.pivot();
  if (axis == 0) {
    amin.x = amax.x = 0;
    sd.x = size;
    ap.x = pos + size * pv.x;
  } else {
    amin.y = amax.y = 1;
    sd.y = size;
    // Y grows upward, so a distance down from the top is negative: pos 10, size 40 and pivot 0.5
    // give -30.
    ap.y = -pos - size * (1 - pv.y);
  }
  child.Place(amin, amax, pv, ap, sd);
}

}  // namespace eng
