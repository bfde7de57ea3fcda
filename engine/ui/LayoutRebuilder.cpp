#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

template <class Fn>
void ForActiveChildren(RectTransform& rt, Fn&& fn) {
  for (RectTransform* c : rt.childRects()) {
    const GameObject& o = c->gameObject();
    if (!o.destroying() && o.activeInHierarchy()) fn(*c);
  }
}

LayoutGroup* EnabledGroup(RectTransform& rt) {
  LayoutGroup* g = rt.parts().layoutGroup;
  return g && g->enabled() ? g : nullptr;
}

void CalculateInput(RectTransform& rt, int axis) {
  ForActiveChildren(rt, [axis](RectTransform& c) { CalculateInput(c, axis); });
  if (LayoutGroup* g = EnabledGroup(rt)) g->CalculateLayoutInput(axis);
}

void SetLayouts(RectTransform& rt, int axis) {
  if (const ContentSizeFitter* f = rt.parts().fitter; f && f->enabled()) f->SetLayout(rt, axis);
  if (LayoutGroup* g = EnabledGroup(rt)) g->SetLayout(axis);
  ForActiveChildren(rt, [axis](RectTransform& c) { SetLayouts(c, axis); });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  const RectTransform::Pass pass;
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInput(root, axis);
    SetLayouts(root, axis);
  }
  ApplyPositions(root);
}

void LayoutRebuilder::ApplyPositions(RectTransform& root) {
  const RectTransform::Pass pass;
  root.ApplyPosition();
  ForActiveChildren(root, [](RectTransform& c) { ApplyPositions(c); });
}

}  // namespace eng
