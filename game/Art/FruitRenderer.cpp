/*
 * Paints a fruit as a stack of flat ellipses and capsules, each drawn over the one before, so the
 * order of the calls is the order of depth. Draw takes the floor-to-screen transform once and
 * passes it to the painter of the chosen kind. Sizes and offsets are fractions of the radius, so a
 * fruit scales as a whole. Every colour but the shadow's goes through LitColor, which lets the
 * scene's light act on it.
 */
#include "Art/FruitRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"

namespace {
const eng::Color kOutline = eng::Color::Rgb(30, 24, 30);
const eng::Color kShine = eng::Color(1, 1, 1, 0.55f);
const eng::Color kLeaf = eng::Color::Rgb(70, 180, 60);
const eng::Color kStalk = eng::Color::Rgb(110, 70, 35);
}  // namespace

void FruitRenderer::Draw(eng::RenderContext& ctx) {
  const eng::Affine2D m = LocalFloorToScreen(ctx);
  // A soft shadow under every fruit lifts it off the floor.
  if (kind != Kind::Banana)
    ctx.painter.FillEllipse(m, {0.06f * radius, -0.12f * radius}, {radius * 1.08f, radius * 1.0f},
                            eng::Color(0, 0, 0, 0.22f));
  switch (kind) {
    case Kind::Apple: DrawApple(ctx, m); break;
    case Kind::Orange: DrawOrange(ctx, m); break;
    case Kind::Watermelon: DrawWatermelon(ctx, m); break;
    case Kind::Banana: DrawBanana(ctx, m); break;
  }
}

void FruitRenderer::DrawApple(eng::RenderContext& ctx, const eng::Affine2D& m) {
  eng::Painter& p = ctx.painter;
  const float r = radius;
  // Two overlapping lobes make the apple's heart-like top.
  p.FillEllipse(m, {-0.3f * r, 0.02f * r}, {0.8f * r, 0.92f * r}, LitColor(ctx, kOutline));
  // Both dark lobes go down before either red one; otherwise the second outline would cut across
  // the first red lobe. At the sides the dark reaches 1.1 r and the red 1.0 r, leaving a rim of
  // 0.1 r.
  p.FillEllipse(m, {0.3f * r, 0.02f * r}, {0.8f * r, 0.92f * r}, LitColor(ctx, kOutline));
  const eng::Color red = LitColor(ctx, eng::Color::Rgb(220, 36, 48));
  p.FillEllipse(m, {-0.28f * r, 0.0f}, {0.72f * r, 0.84f * r}, red);
  p.FillEllipse(m, {0.28f * r, 0.0f}, {0.72f * r, 0.84f * r}, red);
  p.FillEllipse(m, {0.25f * r, -0.2f * r}, {0.5f * r, 0.5f * r}, LitColor(ctx, eng::Color::Rgb(185, 20, 40)));
  p.FillEllipse(m, {-0.42f * r, 0.28f * r}, {0.18f * r, 0.26f * r}, LitColor(ctx, kShine));
  p.FillCapsule(m, {0, 0.55f * r}, {0.08f * r, 1.0f * r}, 0.07f * r, LitColor(ctx, kStalk));
  p.FillEllipse(m, {0.36f * r, 0.9f * r}, {0.3f * r, 0.14f * r}, LitColor(ctx, kLeaf));
}

void FruitRenderer::DrawOrange(eng::RenderContext& ctx, const eng::Affine2D& m) {
  eng::Painter& p = ctx.painter;
  const float r = radius;
  p.FillEllipse(m, {0, 0}, {1.08f * r, 1.08f * r}, LitColor(ctx, kOutline));
  p.FillEllipse(m, {0, 0}, {r, r}, LitColor(ctx, eng::Color::Rgb(250, 150, 20)));
  // The shaded side stays within the peel: its centre lies 0.28 r out and its radius is 0.7 r, so
  // it reaches 0.98 r.
  p.FillEllipse(m, {0.2f * r, -0.2f * r}, {0.7f * r, 0.7f * r}, LitColor(ctx, eng::Color::Rgb(235, 120, 10)));
  // The dimpled peel: a few darker pores.
  static constexpr std::array<eng::Vec2, 6> kPores{
      {{-0.4f, -0.3f}, {0.1f, 0.5f}, {0.5f, 0.1f}, {-0.1f, -0.6f}, {0.45f, -0.5f}, {-0.55f, 0.2f}}};
  for (const eng::Vec2 q : kPores)
    p.FillEllipse(m, q * r, {0.06f * r, 0.06f * r}, LitColor(ctx, eng::Color::Rgb(215, 110, 10)));
  p.FillEllipse(m, {-0.38f * r, 0.36f * r}, {0.22f * r, 0.16f * r}, LitColor(ctx, kShine));
  p.FillEllipse(m, {0.05f * r, 0.8f * r}, {0.22f * r, 0.12f * r}, LitColor(ctx, kLeaf));
}

void FruitRenderer::DrawWatermelon(eng::RenderContext& ctx, const eng::Affine2D& m) {
  eng::Painter& p = ctx.painter;
  const float r = radius;
  p.FillEllipse(m, {0, 0}, {1.3f * r, 1.02f * r}, LitColor(ctx, kOutline));
  p.FillEllipse(m, {0, 0}, {1.22f * r, 0.94f * r}, LitColor(ctx, eng::Color::Rgb(60, 160, 60)));
  // Dark stripes along the melon.
  for (int i = -2; i <= 2; ++i) {
    const float x = 0.42f * r * static_cast<float>(i);
    // Shortens the stripes towards the ends of the melon, following an ellipse. The middle stripe
    // has h = 0.9 r; the outermost, at x = 0.84 r, has about 0.70 r.
    const float h = 0.9f * r * std::sqrt(std::max(0.0f, 1.0f - (x * x) / (1.35f * r * 1.35f * r)));
    p.FillCapsule(m, {x, -h * 0.86f}, {x, h * 0.86f}, 0.09f * r, LitColor(ctx, eng::Color::Rgb(25, 105, 40)));
  }
  p.FillEllipse(m, {-0.55f * r, 0.4f * r}, {0.3f * r, 0.16f * r}, LitColor(ctx, eng::Color(1, 1, 1, 0.35f)));
}

void FruitRenderer::DrawBanana(eng::RenderContext& ctx, const eng::Affine2D& m) {
  eng::Painter& p = ctx.painter;
  const float r = radius;
  // A curved bunch: capsules along an arc, outline first.
  constexpr int kPieces = 5;
  // Five points 30 degrees apart, from -60 to 60. The 0.75 centres the arch on the object: the
  // ends sit at about (-0.82 r, -0.24 r) and (0.82 r, -0.24 r), the middle at (0, 0.24 r).
  auto arc = [r](int i) {
    const float a = (-60.0f + 30.0f * static_cast<float>(i)) * eng::kDeg2Rad;
    return eng::Vec2{std::sin(a) * 0.95f * r, (std::cos(a) - 0.75f) * 0.95f * r};
  };
  // Five points make four capsules. The whole outline is laid before the yellow, or each new piece
  // would draw its dark edge over the last yellow one.
  for (int i = 0; i + 1 < kPieces; ++i) p.FillCapsule(m, arc(i), arc(i + 1), 0.36f * r, LitColor(ctx, kOutline));
  for (int i = 0; i + 1 < kPieces; ++i)
    p.FillCapsule(m, arc(i), arc(i + 1), 0.29f * r, LitColor(ctx, eng::Color::Rgb(250, 220, 60)));
  for (int i = 0; i + 1 < kPieces; ++i)
    p.FillCapsule(m, arc(i) + eng::Vec2{0, 0.1f * r}, arc(i + 1) + eng::Vec2{0, 0.1f * r}, 0.08f * r,
                  LitColor(ctx, eng::Color(1, 1, 1, 0.4f)));
  p.FillEllipse(m, arc(0), {0.1f * r, 0.1f * r}, LitColor(ctx, kStalk));
  p.FillEllipse(m, arc(kPieces - 1), {0.1f * r, 0.1f * r}, LitColor(ctx, kStalk));
}
