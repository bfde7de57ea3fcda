#pragma once
// The floating joystick. A press that no UI element takes, inside the play
// area (this object's rectangle when it has one, else the whole screen),
// places the stick under the finger; dragging gives Horizontal and Vertical
// in −1..1 (full at `radius` pixels, screen up is positive vertical), and
// releasing gives exactly 0 on both. While held it is drawn as a ring and a
// knob. Arrow keys, WASD and a game controller's left stick feed the same
// axes (see InputSystem::deviceAxes), and the script driver or a
// bot can set them through the InputSystem (that wins while set).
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
  void PointerDrag(int pointerId, Vec2 screen);
  void PointerUp(int pointerId);
  void Release();

  void OnDisable() override;
  int OverlayOrder() const override { return INT_MAX / 2; }
  void DrawOverlay(RenderContext& ctx) override;

 private:
  const InputSystem* Input() const;
  bool held_ = false;
  int pointer_ = 0;
  Vec2 center_{};
  Vec2 knob_{};
  Vec2 axes_{};
};

}  // namespace eng
