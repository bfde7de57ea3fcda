/*
 * Tracks one pointer's hold on the stick and turns its drags into a deflection. PointerDown fixes
 * the centre that PointerDrag measures from, and PointerUp or disabling ends the hold. The
 * deflection is returned rather than stored, so Direction asks the world's InputSystem for it and
 * reads zero when there is none.
 */
#include "engine/input/Joystick.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Vec2 Joystick::Direction() const {
  const InputSystem* in = world().GetSystem<InputSystem>();
  return in ? in->JoystickAxes(*this) : Vec2{};
}

bool Joystick::InPlayArea(Vec2 screen) const {
  if (!isActiveAndEnabled()) return false;
  if (const RectTransform* rt = GetComponent<RectTransform>(); rt && rt->canvas())
    return rt->ContainsScreenPoint(screen);
  return screen.x >= 0 && screen.y >= 0 && screen.x <= Screen::kWidth && screen.y <= Screen::kHeight;
}

bool Joystick::PointerDown(int pointerId, Vec2 screen) {
  // The holder pressing again passes this test and simply re-centres the stick.
  if (held_ && pointerId != pointer_) return false;
  held_ = true;
  pointer_ = pointerId;
  center_ = knob_ = screen;
  return true;
}

Vec2 Joystick::PointerDrag(int pointerId, Vec2 screen) {
  if (!heldBy(pointerId)) return {};
  Vec2 d = screen - center_;
  const float r = radius > 1e-3f ? radius : 1e-3f;
  const float len = d.Length();
  // With radius 100, a drag of (300, 0) is scaled by 100/300 to (100, 0) and reads as (1, 0).
  if (len > r) d = d * (r / len);
  knob_ = center_ + d;
  const Vec2 axes = d / r;
  return axes.Length() < deadZone ? Vec2{} : axes;
}

void Joystick::PointerUp(int pointerId) {
  if (heldBy(pointerId)) Release();
}

void Joystick::Release() {
  held_ = false;
  knob_ = center_;
}

void Joystick::OnDisable() { Release(); }

void Joystick::DrawOverlay(RenderContext& ctx) {
  if (!held_ || !drawWhileHeld) return;
  const Affine2D id = Affine2D::Identity();
  ctx.painter.FillRing(id, center_, radius, radius - 8, ringColor);
  ctx.painter.FillEllipse(id, knob_, {radius * 0.4f, radius * 0.4f}, knobColor);
}

}  // namespace eng
