#pragma once
// A sprite lying on the object's local floor plane, centred on the object
// plus `offset`, `size` world units wide and deep, tinted by `color`.
// Without a sprite it draws a plain tinted rectangle.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  bool flipX = false;
  bool flipY = false;

  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite s, Vec2 sz = {1, 1}) : sprite(s), size(sz) {}

  void Draw(RenderContext& ctx) override;
};

}  // namespace eng
