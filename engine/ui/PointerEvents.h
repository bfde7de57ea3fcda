#pragma once
// Pointer events on UI rectangles. A component that wants them derives from
// one or more of the handler interfaces below; the input system finds it on
// the raycast-target graphic under the pointer or on one of its ancestors.
//
// Routing: graphics under the pointer are tried topmost first. From each hit
// the first active, enabled handler up the hierarchy that accepts the pointer
// (AcceptsPointer, false for a non-interactable button) receives the event.
// A hit whose handlers all refuse lets the pointer pass to what lies below; a
// hit with no handler at all blocks it (a panel swallows presses). Only a
// press that no UI element takes reaches the joystick.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace eng {

class GameObject;

struct PointerEvent {
  int pointerId = 0;
  Vec2 position;                 // logical screen pixels, origin bottom-left
  Vec2 pressPosition;            // where the press began
  Vec2 delta;                    // movement since the last event of this pointer
  Vec2 scrollDelta;              // wheel steps (scroll events only)
  Ref<GameObject> pointerPress;  // the object that took the press
  Ref<GameObject> hitObject;     // the graphic under the pointer
  bool dragging = false;
  bool used = false;
  int clickCount = 0;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // False lets the pointer pass this handler by (a disabled button).
  virtual bool AcceptsPointer() const { return true; }
};

class IPointerDownHandler : public virtual PointerHandler {
 public:
  virtual void OnPointerDown(PointerEvent& event) = 0;
};

class IPointerUpHandler : public virtual PointerHandler {
 public:
  virtual void OnPointerUp(PointerEvent& event) = 0;
};

// A press and a release on the same object.
class IPointerClickHandler : public virtual PointerHandler {
 public:
  virtual void OnPointerClick(PointerEvent& event) = 0;
};

class IBeginDragHandler : public virtual PointerHandler {
 public:
  virtual void OnBeginDrag(PointerEvent& event) = 0;
};

class IDragHandler : public virtual PointerHandler {
 public:
  virtual void OnDrag(PointerEvent& event) = 0;
};

class IEndDragHandler : public virtual PointerHandler {
 public:
  virtual void OnEndDrag(PointerEvent& event) = 0;
};

class IScrollHandler : public virtual PointerHandler {
 public:
  virtual void OnScroll(PointerEvent& event) = 0;
};

}  // namespace eng
