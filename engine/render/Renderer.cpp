/*
 * Maps an object's local floor plane to the world and the screen, and tints colours by the ambient
 * light.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"

namespace eng {

Affine2D Renderer::LocalFloor() const {
  const Transform& t = transform();
  // The images of the origin and two unit axes define the whole affine map. Leaving out y projects
  // a tilted object straight down.
  const Vec3 o = t.TransformPoint({0, 0, 0});
  const Vec3 x = t.TransformPoint({1, 0, 0}) - o;
  const Vec3 z = t.TransformPoint({0, 0, 1}) - o;
  return Affine2D::FromAxes({x.x, x.z}, {z.x, z.z}, {o.x, o.z});
}

Affine2D Renderer::LocalFloorToScreen(const RenderContext& ctx) const { return ctx.floorToScreen * LocalFloor(); }

bool Renderer::AppendLook(std::vector<std::uint64_t>&) const { return false; }

Color Renderer::LitColor(const RenderContext& ctx) const { return LitColor(ctx, color); }

Color Renderer::LitColor(const RenderContext& ctx, Color c) const {
  if (!affectedByAmbient) return c;
  return {c.r * ctx.ambient.r, c.g * ctx.ambient.g, c.b * ctx.ambient.b, c.a};
}

}  // namespace eng
