#pragma once
// A viewport that shows part of a larger content rectangle; dragging or the
// mouse wheel moves the content, kept so it never leaves a gap at an edge.
// Put a RectMask2D on the viewport to clip the content to it.
#include "engine/render/Geometry2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40;

  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

  // 0..1 along each axis (x from the left, y from the bottom, as elsewhere).
  Vec2 normalizedPosition() const;
  // Moves the content by a delta in viewport units, then keeps it in bounds.
  void ScrollBy(Vec2 delta);
  // Moves the content the least way that brings `child` (a rectangle inside
  // it) wholly into the viewport, or as far as the content goes.
  void ScrollToShow(const RectTransform& child);

 private:
  RectTransform* View() const;
  // Content and viewport rectangles in the viewport's space.
  bool Bounds(Rect& contentRect, Rect& viewRect) const;
};

}  // namespace eng
