/*
 * Slides a content rectangle behind a viewport by changing its anchored position. Drags, wheel
 * steps and requests to show a child all end in ScrollBy, which moves first and then corrects any
 * overshoot. Comparisons are made in the viewport's own space, so the two rectangles may sit under
 * different parents.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.Get();
  return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& c, Rect& v) const {
  RectTransform* view = View();
  if (!content || !view) return false;
  const Affine2D contentToView = view->LocalToCanvas().Inverse() * content->LocalToCanvas();
  c = contentToView.Bounds(content->rect());
  v = view->rect();
  return true;
}

void ScrollRect::ScrollBy(Vec2 delta) {
  if (!content) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  content->SetAnchoredPosition(content->anchoredPosition() + delta);
  // Measured after the move, so the correction below sees the overshoot the delta caused.
  Rect c, v;
  if (!Bounds(c, v)) return;
  // Bigger content must cover the view; smaller content hugs the left and top.
  Vec2 fix{};
  // With a view spanning 0 to 100 and content 300 wide, a left edge at 20 gives -20, while one at
  // -230 puts the right edge at 70 and gives +30.
  if (c.width > v.width) {
    if (c.x > v.x)
      fix.x = v.x - c.x;
    else if (c.xMax() < v.xMax())
      fix.x = v.xMax() - c.xMax();
  } else {
    fix.x = v.x - c.x;
  }
  if (c.height > v.height) {
    if (c.y > v.y)
      fix.y = v.y - c.y;
    else if (c.yMax() < v.yMax())
      fix.y = v.yMax() - c.yMax();
  } else {
    fix.y = v.yMax() - c.yMax();
  }
  // A locked axis keeps its placed position, even out of bounds.
  if (!horizontal) fix.x = 0;
  if (!vertical) fix.y = 0;
  if (fix != Vec2{}) content->SetAnchoredPosition(content->anchoredPosition() + fix);
}

void ScrollRect::ScrollToShow(const RectTransform& child) {
  RectTransform* view = View();
  if (!content || !view) return;
  const Rect r = (view->LocalToCanvas().Inverse() * child.LocalToCanvas()).Bounds(child.rect());
  const Rect v = view->rect();
  Vec2 delta{};
  if (r.yMax() > v.yMax())
    delta.y = v.yMax() - r.yMax();
  else if (r.y < v.y)
    delta.y = v.y - r.y;
  if (r.xMax() > v.xMax())
    delta.x = v.xMax() - r.xMax();
  else if (r.x < v.x)
    delta.x = v.x - r.x;
  if (delta != Vec2{}) ScrollBy(delta);
}

void ScrollRect::OnBeginDrag(PointerEvent&) {}

void ScrollRect::OnDrag(PointerEvent& event) {
  RectTransform* view = View();
  if (!view) return;
  // Screen movement into viewport units.
  const Affine2D toLocal = view->LocalToScreen().Inverse();
  ScrollBy(toLocal.ApplyVector(event.delta));
}

void ScrollRect::OnScroll(PointerEvent& event) {
  // Wheel up shows what is above: the content moves down.
  ScrollBy({-event.scrollDelta.x * scrollSensitivity, -event.scrollDelta.y * scrollSensitivity});
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect c, v;
  if (!Bounds(c, v)) return {};
  // Sliding room per axis: content 300 wide at -50 in a 100 wide view at 0 gives 50 / 200 = 0.25.
  // Content that fits reports 0.
  const float sx = c.width - v.width, sy = c.height - v.height;
  return {sx > 0 ? Clamp01((v.x - c.x) / sx) : 0.0f, sy > 0 ? Clamp01((v.y - c.y) / sy) : 0.0f};
}

}  // namespace eng
