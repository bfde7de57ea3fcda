/*
 * Maps an object's local floor plane to the world and the screen, and tints colours by the ambient
 * light.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MotionBlend.h"

namespace eng {

namespace {
Affine2D FloorOf(const Transform& t, const MotionBlend::Carry& carry) {
  const Vec3 o = carry.Apply(t.TransformPoint({0, 0, 0}));
  // Subtracting the carried origin leaves a pure direction; dropping y below flattens a tilted
  // object onto the floor.
  const Vec3 x = carry.Apply(t.TransformPoint({1, 0, 0})) - o;
  const Vec3 z = carry.Apply(t.TransformPoint({0, 0, 1})) - o;
  return Affine2D::FromAxes({x.x, x.z}, {z.x, z.z}, {o.x, o.z});
}
}  // namespace

Affine2D Renderer::LocalFloor() const { return FloorOf(transform(), {}); }

Affine2D Renderer::DrawnFloor() const { return FloorOf(transform(), DrawnCarry(transform())); }

Affine2D Renderer::LocalFloorToScreen(const RenderContext& ctx) const { return ctx.floorToScreen * DrawnFloor(); }

// Keeps a renderer out of the cached ground unless its class overrides this.
bool Renderer::AppendLook(std::vector<std::uint64_t>&) const { return false; }

Color Renderer::LitColor(const RenderContext& ctx) const { return LitColor(ctx, color); }

Color Renderer::LitColor(const RenderContext& ctx, Color c) const {
  if (!affectedByAmbient) return c;
  // Red 0.8 under ambient 0.5 gives 0.4; alpha passes through, so darkness never makes a shape
  // transparent.
  return {c.r * ctx.ambient.r, c.g * ctx.ambient.g, c.b * ctx.ambient.b, c.a};
}

}  // namespace eng
