/*
 * Draws the feet first and the picture over them, so that the body hides their inner parts. Both
 * are placed from the same unit square, scaled by size about its centre. The walk has no state of
 * its own: it follows from the world's clock and the animator's speed.
 */
#include "Art/PetRenderer.h"

#include <cmath>

#include "Art/PetArt.h"
#include "engine/anim/Animator.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"

// A pet without an animator or a "Speed" parameter counts as standing, as does a speed of 0.5 or
// less.
bool PetRenderer::walking() const {
  const auto* anim = GetComponent<eng::Animator>();
  return anim && anim->HasParameter("Speed") && anim->GetFloat("Speed") > 0.5f;
}

void PetRenderer::Draw(eng::RenderContext& ctx) {
  eng::Painter& p = ctx.painter;
  const eng::Affine2D m = LocalFloorToScreen(ctx);
  const game::art::PetFeet feet = game::art::PetFeetOf(kind);
  const bool moving = walking();
  // At 13 radians per second a full step cycle takes about half a second; standing gives phase 0
  // and feet at rest.
  const float phase = moving ? static_cast<float>(world().time().time) * 13.0f : 0.0f;
  const float stride = 0.07f * size * std::sin(phase);
  auto at = [this](eng::Vec2 u) { return eng::Vec2{(u.x - 0.5f) * size, (u.y - 0.5f) * size}; };
  const eng::Color foot = LitColor(ctx, feet.color);
  const eng::Vec2 radii{feet.size.x * size, feet.size.y * size};
  // Diagonal pairs step together, as a trot.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    const eng::Vec2 front = at({0.5f + (feet.front.x - 0.5f) * s, feet.front.y});
    const eng::Vec2 back = at({0.5f + (feet.back.x - 0.5f) * s, feet.back.y});
    // With a positive stride the right front and left back feet move forward while the other two
    // move back.
    p.FillEllipse(m, {front.x, front.y + stride * s}, radii, foot);
    p.FillEllipse(m, {back.x, back.y - stride * s}, radii, foot);
  }
  const float bob = moving ? 1.0f + 0.04f * std::fabs(std::sin(phase)) : 1.0f;
  const float half = size * 0.5f * bob;
  p.DrawTexture(ctx.textures.Get(picture), m, eng::Rect(-half, -half, half * 2, half * 2), eng::Rect(0, 0, 1, 1),
                LitColor(ctx));
}
