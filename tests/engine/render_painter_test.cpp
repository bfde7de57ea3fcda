// The painter's shortcuts for the software renderer must not change the
// picture: a large upright rectangle filled as a rectangle (opaque) or copied
// from a picture of its colour (translucent) covers the same pixels with the
// same colours as the same rectangle drawn as two triangles; shapes off the
// screen are not sent at all.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/ImageIO.h"
#include "engine/render/Painter.h"

using namespace eng;

namespace {

constexpr int kW = 320, kH = 240;

// Draws the background pattern, then `draw`, and reads the picture back.
template <class Draw>
PixelImage Paint(SoftwareTarget& target, Painter& painter, Draw draw) {
  painter.Begin(target.renderer(), kW, kH);
  painter.Clear(Color::Rgb(10, 20, 30));
  // Stripes, so a blend shows what it blends with.
  for (int i = 0; i < 8; ++i)
    painter.FillTriangles(Affine2D::Identity(),
                          std::array<Vec2, 4>{Vec2{40.0f * static_cast<float>(i), 0},
                                              {40.0f * static_cast<float>(i) + 20, 0},
                                              {40.0f * static_cast<float>(i) + 20, kH},
                                              {40.0f * static_cast<float>(i), kH}},
                          std::array<int, 6>{0, 1, 2, 0, 2, 3}, Color::Rgb(200, 60 + 20 * i, 90));
  draw();
  painter.End();
  PixelImage out;
  EXPECT_TRUE(target.Read(out));
  return out;
}

TEST(RenderPainter, LargeUprightRectanglesLookAsTheirTwoTriangles) {
  auto target = SoftwareTarget::Create(kW, kH);
  ASSERT_TRUE(target);
  Painter painter;
  struct Case {
    Rect r;
    Color c;
  };
  const Case cases[] = {
      {{10.4f, 5.87f, 150.75f, 90.39f}, Color::Rgb(250, 200, 40)},          // opaque, fractional corners
      {{0, 0, kW, kH}, Color::Rgb(60, 70, 80)},                             // the whole screen
      {{-35.2f, -12.6f, 120.1f, 300.5f}, Color::Rgb(20, 200, 120)},         // hanging over two edges
      {{33.3f, 44.4f, 200.2f, 150.9f}, Color(0, 0, 0, 0.25f)},              // a dimmer
      {{-20.5f, 100.25f, 400.5f, 80.75f}, Color(0.9f, 0.3f, 0.6f, 0.55f)},  // a translucent bar past both sides
  };
  for (const Case& k : cases) {
    const std::array<Vec2, 4> corners{k.r.min(), Vec2{k.r.xMax(), k.r.y}, k.r.max(), Vec2{k.r.x, k.r.yMax()}};
    const PixelImage fast = Paint(*target, painter, [&] { painter.FillRect(Affine2D::Identity(), k.r, k.c); });
    const PixelImage triangles = Paint(*target, painter, [&] {
      painter.FillTriangles(Affine2D::Identity(), corners, std::array<int, 6>{0, 1, 2, 0, 2, 3}, k.c);
    });
    ASSERT_EQ(fast.rgba.size(), triangles.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < fast.rgba.size(); i += 4)
      if (!std::equal(fast.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                      fast.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                      triangles.rgba.begin() + static_cast<std::ptrdiff_t>(i)))
        ++differing;
    EXPECT_EQ(differing, 0u) << "rectangle at " << k.r.x << ", " << k.r.y << " size " << k.r.width << " x "
                             << k.r.height << " alpha " << k.c.a;
  }
}

TEST(RenderPainter, ShapesOffTheScreenAreNotSent) {
  auto target = SoftwareTarget::Create(kW, kH);
  ASSERT_TRUE(target);
  Painter painter;
  painter.Begin(target->renderer(), kW, kH);
  const std::uint64_t before = painter.trianglesDrawn();
  painter.FillEllipse(Affine2D::Identity(), {-100, 50}, {40, 30}, Color::Rgb(255, 0, 0));
  painter.FillRect(Affine2D::Translation({kW + 5.0f, 0}), {0, 0, 10, 10}, Color::Rgb(255, 0, 0));
  painter.FillRing(Affine2D::Identity(), {100, kH + 60.0f}, 50, 40, Color::Rgb(255, 0, 0));
  painter.End();
  EXPECT_EQ(painter.trianglesDrawn(), before);
  // One pixel on the screen is enough to be drawn.
  painter.Begin(target->renderer(), kW, kH);
  painter.FillEllipse(Affine2D::Identity(), {-39, 50}, {40, 30}, Color::Rgb(255, 0, 0));
  painter.End();
  EXPECT_GT(painter.trianglesDrawn(), before);
}

}  // namespace

namespace {

// A large translucent panel with round corners is blended in slabs; it must
// cover what its fan of triangles covers, with no seam blended twice and no
// gap (a seam would show as a line of another colour across the panel).
TEST(RenderPainter, LargeTranslucentPanelsAreEvenAcrossTheirSlabs) {
  auto target = SoftwareTarget::Create(kW, kH);
  ASSERT_TRUE(target);
  Painter painter;
  std::vector<Vec2> outline;
  Painter::RoundedRectOutline({20.3f, 30.6f, 270.4f, 160.2f}, 24, 6, outline);
  const PixelImage panel = Paint(
      *target, painter, [&] { painter.FillConvex(Affine2D::Identity(), outline, Color(0.1f, 0.1f, 0.2f, 0.78f)); });
  const PixelImage bare = Paint(*target, painter, [] {});
  // Along every column through the panel's straight middle, each stripe of
  // the background comes out as one colour from the top of the middle to its bottom.
  for (int x = 50; x < 260; x += 7) {
    const auto at = [&](int y) {
      const std::size_t i = (static_cast<std::size_t>(kH - 1 - y) * kW + static_cast<std::size_t>(x)) * 4;
      return std::array<std::uint8_t, 4>{panel.rgba[i], panel.rgba[i + 1], panel.rgba[i + 2], panel.rgba[i + 3]};
    };
    const auto bareAt = [&](int y) {
      const std::size_t i = (static_cast<std::size_t>(kH - 1 - y) * kW + static_cast<std::size_t>(x)) * 4;
      return std::array<std::uint8_t, 4>{bare.rgba[i], bare.rgba[i + 1], bare.rgba[i + 2], bare.rgba[i + 3]};
    };
    const auto first = at(32);
    EXPECT_NE(first, bareAt(32)) << "column " << x << " is not covered";
    for (int y = 32; y < 189; ++y) ASSERT_EQ(at(y), first) << "column " << x << " row " << y;
  }
}

}  // namespace
