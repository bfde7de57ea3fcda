/*
 * Draws a sprite as one tinted textured rectangle on the object's floor plane.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"

namespace eng {

void SpriteRenderer::Draw(RenderContext& ctx) {
  const Affine2D m = LocalFloorToScreen(ctx);
  const Rect r{offset.x - size.x * 0.5f, offset.y - size.y * 0.5f, size.x, size.y};
  // A flip starts at the far edge with a negative extent, so u runs from 1 to 0.
  const Rect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
  ctx.painter.DrawTexture(ctx.textures.Get(sprite), m, r, uv, LitColor(ctx));
}

}  // namespace eng
