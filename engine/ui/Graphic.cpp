/*
 * Ties a drawable element to layout: turning it on or off marks its layout, but it is watched for
 * changed inputs only once a layout has read its size.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Graphic::~Graphic() { LayoutRebuilder::Unwatch(*this); }

void Graphic::OnEnable() { LayoutRebuilder::MarkLayoutOf(*this); }

void Graphic::OnDisable() {
  LayoutRebuilder::Unwatch(*this);
  LayoutRebuilder::MarkLayoutOf(*this);
}

void Graphic::NoteLayoutUse() {
  if (layoutWatched_) return;
  // The result is dropped: the call only records the values the layout has read, so the next check
  // does not report them as new.
  LayoutInputsChanged();
  LayoutRebuilder::Watch(*this);
}

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = Ref<RectTransform>(GetComponent<RectTransform>());
  return rect_.Get();
}

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
  Color c = color * tint_;
  c.a *= ctx.alpha;
  return c;
}

bool Graphic::HitTest(Vec2 local) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->rect().Contains(local);
}

}  // namespace eng
