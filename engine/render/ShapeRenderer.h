#pragma once
// A filled shape lying on the object's local floor plane (x right, z up on
// screen), centred on the object plus `offset`, in world units.
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class ShapeRenderer : public Renderer {
 public:
  enum class Shape { Rect, RoundedRect, Ellipse, Capsule, Polygon };

  Shape shape = Shape::Rect;
  Vec2 size{1, 1};            // width (local x) and depth (local z)
  Vec2 offset{0, 0};          // centre on the local floor plane
  float cornerRadius = 0.1f;  // rounded rectangles
  // An outline drawn around the shape (not for polygons).
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};

  ShapeRenderer() = default;
  ShapeRenderer(Shape s, Vec2 sz, Color c) : shape(s), size(sz) { color = c; }

  // The polygon's corners on the local floor plane, either winding.
  void SetPoints(std::vector<Vec2> points);
  const std::vector<Vec2>& points() const { return points_; }

  void Draw(RenderContext& ctx) override;
  bool AppendLook(std::vector<std::uint64_t>& out) const override;

 private:
  void DrawShape(RenderContext& ctx, const Affine2D& m, Vec2 sz, float radius, Color c);
  std::vector<Vec2> points_;
  std::vector<int> triangles_;
};

}  // namespace eng
