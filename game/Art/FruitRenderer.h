#pragma once
// Draws a thrown fruit from above, turning with its object: a round body in
// the fruit's colours with a shine, and its stalk, leaf or stripes.
#include "engine/render/Renderer.h"

class FruitRenderer : public eng::Renderer {
 public:
  enum class Kind { Apple, Orange, Watermelon, Banana };
  Kind kind = Kind::Apple;
  float radius = 0.26f;  // world units

  FruitRenderer() {
    sortingLayer = 2;
    sortingOrder = 6;
  }
  explicit FruitRenderer(Kind k, float r) : kind(k), radius(r) {
    sortingLayer = 2;
    sortingOrder = 6;
  }
  void Draw(eng::RenderContext& ctx) override;

 private:
  void DrawApple(eng::RenderContext& ctx, const eng::Affine2D& m);
  void DrawOrange(eng::RenderContext& ctx, const eng::Affine2D& m);
  void DrawWatermelon(eng::RenderContext& ctx, const eng::Affine2D& m);
  void DrawBanana(eng::RenderContext& ctx, const eng::Affine2D& m);
};
