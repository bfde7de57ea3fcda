/*
 * A press places the stick, drags turn the finger's offset from that spot into axes, and a release
 * zeroes them. One pointer holds it at a time, known by its id in pointer_, so calls from other
 * fingers change nothing. Readers get the result through Direction.
 */
#include "engine/input/Joystick.h"

#include <optional>

#include "engine/input/InputSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace eng {

const InputSystem* Joystick::Input() const { return world().GetSystem<InputSystem>(); }

Vec2 Joystick::Direction() const {
  const InputSystem* in = Input();
  if (in)
    if (std::optional<Vec2> forced = in->joystickAxes()) return *forced;
  // A held stick wins even at its centre, so a resting finger gives 0 and the keys are not read.
  if (held_) return axes_;
  return in ? in->deviceAxes() : Vec2{};
}

bool Joystick::InPlayArea(Vec2 screen) const {
  if (!isActiveAndEnabled()) return false;
  if (const RectTransform* rt = GetComponent<RectTransform>(); rt && rt->canvas())
    return rt->ContainsScreenPoint(screen);
  return screen.x >= 0 && screen.y >= 0 && screen.x <= Screen::kWidth && screen.y <= Screen::kHeight;
}

bool Joystick::PointerDown(int pointerId, Vec2 screen) {
  if (held_ && pointerId != pointer_) return false;
  held_ = true;
  pointer_ = pointerId;
  center_ = knob_ = screen;
  axes_ = {};
  return true;
}

void Joystick::PointerDrag(int pointerId, Vec2 screen) {
  if (!held_ || pointerId != pointer_) return;
  // With radius 100, a finger 150 pixels right of the centre puts the knob at 100 and gives axes
  // (1, 0).
  Vec2 d = screen - center_;
  const float r = radius > 1e-3f ? radius : 1e-3f;
  const float len = d.Length();
  if (len > r) d = d * (r / len);
  knob_ = center_ + d;
  axes_ = d / r;
  if (axes_.Length() < deadZone) axes_ = {};
}

void Joystick::PointerUp(int pointerId) {
  if (held_ && pointerId == pointer_) Release();
}

void Joystick::Release() {
  held_ = false;
  axes_ = {};
  knob_ = center_;
}

// Without this a stick disabled under a finger would stay held and keep steering.
void Joystick::OnDisable() { Release(); }

void Joystick::DrawOverlay(RenderContext& ctx) {
  if (!held_ || !drawWhileHeld) return;
  const Affine2D id = Affine2D::Identity();
  ctx.painter.FillRing(id, center_, radius, radius - 8, ringColor);
  ctx.painter.FillEllipse(id, knob_, {radius * 0.4f, radius * 0.4f}, knobColor);
}

}  // namespace eng
