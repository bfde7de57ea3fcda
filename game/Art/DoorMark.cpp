/*
 * Draws the marks on a door's floor plan: a padlock while the door cannot open, and a glowing
 * frame while the player's button is offering this door. Both states are read from the live
 * objects on each draw, so nothing here has to be reset when they change.
 */
#include "Art/DoorMark.h"

#include "Level/DoorButtonIcon.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerController.h"
#include "MainGame/DoorController.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game::art {

bool DoorMark::Highlighted() const {
  const DoorController* d = door.Get();
  const PlayerController* p = PlayerController::instance.Get();
  if (!d || !p || !p->playerButtonController) return false;
  const eng::Button* button = p->playerButtonController->button.Get();
  // A button that is hidden or being destroyed may still name this door, so it must not keep the
  // frame lit.
  if (!button || !button->gameObject().activeInHierarchy() || button->gameObject().destroying()) return false;
  const DoorButtonIcon* icon = button->GetComponent<DoorButtonIcon>();
  return icon && icon->door.Get() == d;
}

void DoorMark::DrawLock(eng::RenderContext& ctx, const eng::Affine2D& m) const {
  // A padlock standing on the panel: the shackle's arch over a gold body with a keyhole.
  ctx.painter.FillRing(m, {0, 0.07f}, 0.15f, 0.09f, LitColor(ctx, eng::Color::Rgb(40, 40, 50)));
  ctx.painter.FillRing(m, {0, 0.07f}, 0.13f, 0.11f, LitColor(ctx, eng::Color::Rgb(205, 208, 220)));
  // Painted after the rings so the body, whose top is at 0.08, hides their lower half and leaves
  // an arch. The gold rectangle is inset 0.03 on each side, which leaves this dark one as an
  // outline.
  ctx.painter.FillRoundedRect(m, {-0.2f, -0.22f, 0.4f, 0.3f}, 0.06f, LitColor(ctx, eng::Color::Rgb(40, 40, 50)));
  ctx.painter.FillRoundedRect(m, {-0.17f, -0.19f, 0.34f, 0.24f}, 0.05f, LitColor(ctx, eng::Color::Rgb(240, 196, 70)));
  ctx.painter.FillEllipse(m, {0, -0.05f}, {0.04f, 0.04f}, LitColor(ctx, eng::Color::Rgb(40, 40, 50)));
  ctx.painter.FillRect(m, {-0.015f, -0.14f, 0.03f, 0.08f}, LitColor(ctx, eng::Color::Rgb(40, 40, 50)));
}

void DoorMark::Draw(eng::RenderContext& ctx) {
  const DoorController* d = door.Get();
  if (!d) return;
  const eng::Affine2D m = LocalFloorToScreen(ctx);
  if (!d->canOpen) DrawLock(ctx, m);
  if (!Highlighted()) return;
  // A frame around the doorway, a little outside the shut panel.
  const float w = glowWidth;
  const eng::Vec2 half{doorway.x * 0.5f + 0.1f, doorway.y * 0.5f + 0.1f};
  // The top and bottom strips include the corners and the side strips stop between them, so a
  // translucent glow is not blended twice. A half width of 1.1 with w 0.1 gives a strip from -1.2,
  // 2.4 long.
  ctx.painter.FillRect(m, {-half.x - w, -half.y - w, 2 * half.x + 2 * w, w}, glow);
  ctx.painter.FillRect(m, {-half.x - w, half.y, 2 * half.x + 2 * w, w}, glow);
  ctx.painter.FillRect(m, {-half.x - w, -half.y, w, 2 * half.y}, glow);
  ctx.painter.FillRect(m, {half.x, -half.y, w, 2 * half.y}, glow);
}

}  // namespace game::art
