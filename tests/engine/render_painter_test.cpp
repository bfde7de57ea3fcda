// The painter's shortcuts for the software renderer must not change the
// picture: a large upright rectangle filled as a rectangle (opaque) or copied
// from a picture of its colour (translucent) covers the same pixels with the
// same colours as the same rectangle drawn as two triangles; shapes off the
// screen are not sent at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/ImageIO.h"
#include "engine/render/Painter.h"
#include "engine/render/PolygonClip.h"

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

namespace {

std::size_t Differing(const PixelImage& a, const PixelImage& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
    n += !std::equal(a.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                     a.rgba.begin() + static_cast<std::ptrdiff_t>(i + 4),
                     b.rgba.begin() + static_cast<std::ptrdiff_t>(i));
  return n + (a.rgba.size() != b.rgba.size());
}

// A large translucent panel is blended in horizontal slabs; where both sides
// of a run of slabs slope (round corners, round ends) their common middle is
// filled at once. The picture must be the one its slabs make drawn each as
// the trapezoid of two triangles.
TEST(RenderPainter, TranslucentPanelsLookAsTheirSlabsDrawnAsTrapezoids) {
  auto target = SoftwareTarget::Create(kW, kH);
  ASSERT_TRUE(target);
  Painter painter;
  struct Case {
    const char* what;
    std::vector<Vec2> outline;
    Color c;
  };
  std::vector<Vec2> bar, pill, corner, oval;
  Painter::RoundedRectOutline({15.2f, 150.7f, 290.4f, 80.3f}, 22, 6, bar);
  for (int i = 0; i <= 12; ++i) {  // a stadium: round ends right and left
    const float t = -1.5707964f + 3.1415927f * static_cast<float>(i) / 12;
    pill.push_back({250.6f + 30.3f * std::cos(t), 100.2f + 30.3f * std::sin(t)});
  }
  for (int i = 0; i <= 12; ++i) {
    const float t = 1.5707964f + 3.1415927f * static_cast<float>(i) / 12;
    pill.push_back({70.1f + 30.3f * std::cos(t), 100.2f + 30.3f * std::sin(t)});
  }
  Painter::RoundedRectOutline({-40.5f, 170.25f, 200.3f, 120.4f}, 30, 5, corner);
  Painter::EllipseOutline({160.5f, 120.5f}, {150.2f, 90.7f}, 48, oval);
  const Case cases[] = {
      {"a bar with round corners", bar, Color(0.1f, 0.1f, 0.2f, 0.78f)},
      {"a pill", pill, Color(0.9f, 0.8f, 0.2f, 0.5f)},
      {"a panel over the top and left edges", corner, Color(0.2f, 0.7f, 0.4f, 0.6f)},
      {"an oval", oval, Color(0.6f, 0.2f, 0.9f, 0.35f)},
  };
  for (const Case& k : cases) {
    const PixelImage panel = Paint(*target, painter, [&] { painter.FillConvex(Affine2D::Identity(), k.outline, k.c); });
    const PixelImage slabs = Paint(*target, painter, [&] {
      std::vector<float> levels;
      for (const Vec2& p : k.outline) levels.push_back(p.y);
      std::sort(levels.begin(), levels.end());
      levels.erase(std::unique(levels.begin(), levels.end(), [](float a, float b) { return std::fabs(a - b) < 1e-3f; }),
                   levels.end());
      for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        float l0, r0, l1, r1;
        ConvexExtentAt(k.outline, levels[i], l0, r0);
        ConvexExtentAt(k.outline, levels[i + 1], l1, r1);
        painter.FillTriangles(
            Affine2D::Identity(),
            std::array<Vec2, 4>{Vec2{l0, levels[i]}, {r0, levels[i]}, {r1, levels[i + 1]}, {l1, levels[i + 1]}},
            std::array<int, 6>{0, 1, 2, 0, 2, 3}, k.c);
      }
    });
    EXPECT_EQ(Differing(panel, slabs), 0u) << k.what;
  }
}

// More translucent colours in one frame than the painter keeps pictures of:
// every one still shows, as its triangles would draw it.
TEST(RenderPainter, ManyTranslucentColoursInOneFrameAllShow) {
  auto target = SoftwareTarget::Create(kW, kH);
  ASSERT_TRUE(target);
  Painter painter;
  const auto draw = [&](bool asTriangles) {
    for (int i = 0; i < 12; ++i) {
      const Rect r{static_cast<float>(i) * 25.0f, static_cast<float>(i) * 12.0f, 100, 90};
      const Color c(0.1f + 0.07f * static_cast<float>(i), 0.9f - 0.06f * static_cast<float>(i), 0.5f, 0.6f);
      if (asTriangles)
        painter.FillTriangles(Affine2D::Identity(),
                              std::array<Vec2, 4>{r.min(), Vec2{r.xMax(), r.y}, r.max(), Vec2{r.x, r.yMax()}},
                              std::array<int, 6>{0, 1, 2, 0, 2, 3}, c);
      else
        painter.FillRect(Affine2D::Identity(), r, c);
    }
  };
  const PixelImage fast = Paint(*target, painter, [&] { draw(false); });
  const PixelImage triangles = Paint(*target, painter, [&] { draw(true); });
  EXPECT_EQ(Differing(fast, triangles), 0u);
}

}  // namespace
