/*
 * Keeps a value in a range and shows it through the anchors of a fill and a handle. A pointer
 * position becomes a fraction of the fill area, then a value, and each change of the value ends in
 * Set, which clamps, rounds, updates the rectangles and notifies last. Range and direction are
 * plain fields: the rectangles follow a change of them only at the next UpdateVisuals.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
}  // namespace

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // A range given backwards works too, as the signs cancel: from 10 to 0, the value 8 gives -2 /
  // -10 = 0.2.
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  // NaN compares false with both limits and would slip through the clamp below.
  if (std::isnan(v)) v = lo;
  v = v < lo ? lo : (v > hi ? hi : v);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, because the range may have changed; listeners called
  // afterwards find the rectangles already in place.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = AxisOf(direction);
  const bool rev = Reversed(direction);
  if (fillRect) {
    // At n = 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed; the other axis
    // stays at 0 to 1.
    Vec2 amin{0, 0}, amax{1, 1};
    if (axis == 0) {
      (rev ? amin.x : amax.x) = rev ? 1 - n : n;
    } else {
      (rev ? amin.y : amax.y) = rev ? 1 - n : n;
    }
    fillRect->SetAnchors(amin, amax);
  }
  if (handleRect) {
    Vec2 amin{0, 0}, amax{1, 1};
    const float at = rev ? 1 - n : n;
    if (axis == 0)
      amin.x = amax.x = at;
    else
      amin.y = amax.y = at;
    handleRect->SetAnchors(amin, amax);
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // Measured over the fill's parent (the fill area), else the slider itself.
  RectTransform* area = fillRect ? fillRect->parentRect() : nullptr;
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  const Rect r = area->rect();
  const Vec2 local = area->ScreenToLocal(screen);
  const int axis = AxisOf(direction);
  float n =
      axis == 0 ? (r.width != 0 ? (local.x - r.x) / r.width : 0) : (r.height != 0 ? (local.y - r.y) / r.height : 0);
  if (Reversed(direction)) n = 1 - n;
  // A drag beyond either end gives n outside 0..1, which is clamped there.
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (AcceptsPointer()) SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
  if (AcceptsPointer()) SetFromPointer(event.position);
}

}  // namespace eng
