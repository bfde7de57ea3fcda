#pragma once
// The floating joystick. A press that no UI element takes, inside the play
// area (this object's rectangle when it has one, else the whole screen),
// places the stick under the finger; dragging pulls the knob up to `radius`
// pixels away and releasing takes it back. While held it is drawn as a ring
// and a knob. The input system hands it the pointer's press, drags and
// release, and keeps the deflection each drag gives; Horizontal and
// Vertical (−1..1, screen up is positive vertical) only report what the
// input system decides the player steers with (InputSystem::JoystickAxes):
// the driver's or bot's forced axes, else the finger on this stick, else a
// game controller's left stick, else the arrow keys and WASD. A released
// stick with no other input gives exactly 0 on both.
#include <climits>

#include "engine/core/Math.h"
#include "engine/render/OverlayDrawer.h"

namespace eng {

class InputSystem;

class Joystick : public OverlayDrawer {
 public:
  float radius = 100;
  float deadZone = 0;  // fraction of the radius below which the axes read 0
  bool drawWhileHeld = true;
  Color ringColor{1, 1, 1, 0.35f};
  Color knobColor{1, 1, 1, 0.75f};

  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  Vec2 Direction() const;
  bool isHeld() const { return held_; }
  Vec2 center() const { return center_; }

  // Pointer calls from the input system.
  bool InPlayArea(Vec2 screen) const;
  // False when another pointer already holds it.
  bool PointerDown(int pointerId, Vec2 screen);
  // Moves the knob; returns the stick's deflection, −1..1 on each axis (0
  // within the dead zone, and for a pointer that does not hold it).
  Vec2 PointerDrag(int pointerId, Vec2 screen);
  void PointerUp(int pointerId);
  void Release();
  bool heldBy(int pointerId) const { return held_ && pointer_ == pointerId; }

  void OnDisable() override;
  int OverlayOrder() const override { return INT_MAX / 2; }
  void DrawOverlay(RenderContext& ctx) override;

 private:
  bool held_ = false;
  int pointer_ = 0;
  Vec2 center_{};
  Vec2 knob_{};
};

}  // namespace eng
