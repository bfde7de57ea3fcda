/*
 * Fills one flat shape on the object's floor plane through the Painter. SetPoints cuts a polygon
 * into triangles when its corners are set, so Draw merely reuses the stored indices.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <bit>

#include "engine/core/Geometry.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"

namespace eng {

void ShapeRenderer::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  triangles_.clear();
  // A degenerate or self-crossing outline gets a fan over what could not be
  // clipped, so that something is always drawn.
  std::vector<int> rest;
  if (!EarClip(points_, triangles_, &rest))
    for (std::size_t i = 1; i + 1 < rest.size(); ++i)
      triangles_.insert(triangles_.end(), {rest[0], rest[i], rest[i + 1]});
}

void ShapeRenderer::DrawShape(RenderContext& ctx, const Affine2D& m, Vec2 sz, float radius, Color c) {
  Painter& p = ctx.painter;
  const Rect r{offset.x - sz.x * 0.5f, offset.y - sz.y * 0.5f, sz.x, sz.y};
  switch (shape) {
    case Shape::Rect: p.FillRect(m, r, c); break;
    case Shape::RoundedRect: p.FillRoundedRect(m, r, radius, c); break;
    case Shape::Ellipse: p.FillEllipse(m, offset, sz * 0.5f, c); break;
    case Shape::Capsule: {
      // A size of 4 by 2 gives end 1 and half (1, 0): a segment from -1 to 1 whose round ends
      // reach the full 4. Equal sides make half zero, which leaves a circle.
      const float end = 0.5f * std::min(sz.x, sz.y);
      const Vec2 half = sz.x >= sz.y ? Vec2{0.5f * sz.x - end, 0} : Vec2{0, 0.5f * sz.y - end};
      p.FillCapsule(m, offset - half, offset + half, end, c);
      break;
    }
    case Shape::Polygon: p.FillTriangles(m, points_, triangles_, c); break;
  }
}

// Floats go in as bit patterns, so even the smallest change shows. triangles_ is left out because
// it follows from points_.
bool ShapeRenderer::AppendLook(std::vector<std::uint64_t>& out) const {
  auto put = [&out](float v) { out.push_back(std::bit_cast<std::uint32_t>(v)); };
  out.push_back(static_cast<std::uint64_t>(shape));
  for (float v : {size.x, size.y, offset.x, offset.y, cornerRadius, outlineWidth, outlineColor.r, outlineColor.g,
                  outlineColor.b, outlineColor.a, color.r, color.g, color.b, color.a})
    put(v);
  out.push_back(affectedByAmbient ? 1 : 0);
  out.push_back(points_.size());
  for (const Vec2& p : points_) {
    put(p.x);
    put(p.y);
  }
  return true;
}

void ShapeRenderer::Draw(RenderContext& ctx) {
  const Affine2D m = LocalFloorToScreen(ctx);
  // The outline is a larger copy that must go down first, under the shape. Twice the width adds
  // outlineWidth on each side: 1 wide with 0.1 becomes 1.2.
  if (outlineWidth > 0 && shape != Shape::Polygon)
    DrawShape(ctx, m, size + Vec2{2 * outlineWidth, 2 * outlineWidth}, cornerRadius + outlineWidth,
              LitColor(ctx, outlineColor));
  DrawShape(ctx, m, size, cornerRadius, LitColor(ctx));
}

}  // namespace eng
