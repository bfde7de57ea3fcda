#pragma once
// A value between minValue and maxValue shown by a fill rectangle (its
// anchors span the filled share of its parent) and an optional handle.
// Pressing or dragging along it sets the value when interactable.
#include "engine/core/ListenerList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  ListenerList<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void Start() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  // Moves the fill and handle to the value.
  void UpdateVisuals();

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screen);
  float value_ = 0;
};

}  // namespace eng
