#include "Art/SpinWheelArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Art/PicturesAhead.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using eng::Color;

constexpr float kPi = 3.14159265358979f;

// Share of a pixel inside a shape whose signed distance (pixels, negative
// inside) is `d`: soft one-pixel edges.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// `top` painted over `under` with `cover` of its own alpha.
Color Over(Color under, Color top, float cover) {
  const float a = top.a * cover;
  const float outA = a + under.a * (1 - a);
  if (outA <= 0) return {0, 0, 0, 0};
  auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / outA; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), outA};
}

bool Missing(const char* path) { return !eng::Sprites::Load(path); }

// Bright wedges in an order where neighbours never look alike.
constexpr std::array<Color, 8> kWedges{Color::Rgb(236, 72, 96),  Color::Rgb(255, 170, 40), Color::Rgb(250, 220, 60),
                                       Color::Rgb(70, 200, 110), Color::Rgb(40, 190, 200), Color::Rgb(70, 120, 235),
                                       Color::Rgb(150, 90, 225), Color::Rgb(235, 95, 190)};

// Directions of the pegs, clockwise from the top between the sectors: the
// same for every pixel, so worked out once.
struct Direction {
  float sin, cos;
};
const std::array<Direction, 8> kPegs = [] {
  std::array<Direction, 8> d{};
  for (int i = 0; i < 8; ++i) {
    const float a = (22.5f + 45.0f * static_cast<float>(i)) * kPi / 180.0f;
    d[static_cast<std::size_t>(i)] = {std::sin(a), std::cos(a)};
  }
  return d;
}();

Color WheelPixel(int px, int py, int size) {
  const float c = static_cast<float>(size) * 0.5f;
  const float dx = static_cast<float>(px) + 0.5f - c;
  const float dy = c - (static_cast<float>(py) + 0.5f);  // y up
  const float r = std::sqrt(dx * dx + dy * dy);
  const float outer = c - 3;
  const float rimInner = outer - c * 0.085f;
  // Clockwise from the top, 0..360.
  float phi = std::atan2(dx, dy) * 180.0f / kPi;
  if (phi < 0) phi += 360;
  const int sector = static_cast<int>(std::floor((phi + 22.5f) / 45.0f)) % 8;
  // Distance (pixels) to the nearest boundary between two sectors.
  const float fromBoundary = std::fabs(std::fmod(phi + 22.5f, 45.0f) - 22.5f);
  const float boundaryPx = r * std::sin((22.5f - fromBoundary) * kPi / 180.0f);

  Color out{0, 0, 0, 0};
  out = Over(out, Color::Rgb(40, 24, 70), Cover(r - outer - 2));                  // dark edge
  out = Over(out, Color::Rgb(255, 196, 50), Cover(r - outer));                    // gold rim
  out = Over(out, Color::Rgb(200, 130, 20), Cover(std::fabs(r - rimInner) - 2));  // rim's inner line
  // The wedge, lighter towards the rim so the wheel reads as a disc.
  Color wedge = kWedges[static_cast<std::size_t>(sector)];
  const float shade = 0.82f + 0.18f * std::clamp(r / rimInner, 0.0f, 1.0f);
  wedge = {wedge.r * shade, wedge.g * shade, wedge.b * shade, 1};
  out = Over(out, wedge, Cover(r - (rimInner - 2)));
  out = Over(out, Color::Rgb(255, 255, 255), Cover(boundaryPx - 2.2f) * Cover(r - (rimInner - 2)));  // separators
  // Pegs on the rim between sectors.
  const float pegRing = (outer + rimInner) * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const float qx = kPegs[static_cast<std::size_t>(i)].sin * pegRing;
    const float qy = kPegs[static_cast<std::size_t>(i)].cos * pegRing;
    const float d = std::sqrt((dx - qx) * (dx - qx) + (dy - qy) * (dy - qy)) - c * 0.028f;
    out = Over(out, Color::Rgb(255, 250, 230), Cover(d));
  }
  // The hub.
  const float hub = c * 0.16f;
  out = Over(out, Color::Rgb(120, 70, 20), Cover(r - hub - 3));
  out = Over(out, Color::Rgb(255, 205, 60), Cover(r - hub));
  out = Over(out, Color::Rgb(255, 240, 170), Cover(r - hub * 0.45f));
  return out;
}

// A red pointer with a white edge, its tip at the bottom and a gold stud
// on its broad top.
Color PointerPixel(int px, int py, int w, int h) {
  const float x = std::fabs(static_cast<float>(px) + 0.5f - static_cast<float>(w) * 0.5f);
  const float y = static_cast<float>(h) - (static_cast<float>(py) + 0.5f);  // from the bottom, up
  const float tip = 8, top = static_cast<float>(h) - 8, half = static_cast<float>(w) * 0.5f - 8;
  // Signed distance to the triangle: the larger of the side's and the top's.
  const float len = std::sqrt((top - tip) * (top - tip) + half * half);
  const float side = (x * (top - tip) - (y - tip) * half) / len;
  const float d = std::max(side, y - top);
  Color out{0, 0, 0, 0};
  out = Over(out, Color::Rgb(60, 20, 30), Cover(d - 6));
  out = Over(out, Color::Rgb(255, 255, 255), Cover(d - 4));
  out = Over(out, Color::Rgb(230, 40, 60), Cover(d));
  const float studY = top - static_cast<float>(w) * 0.22f;
  const float stud = std::sqrt(x * x + (y - studY) * (y - studY)) - static_cast<float>(w) * 0.12f;
  out = Over(out, Color::Rgb(255, 220, 90), Cover(stud));
  return out;
}

float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  const float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
  const float t = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
  const float ex = pax - bax * t, ey = pay - bay * t;
  return std::sqrt(ex * ex + ey * ey);
}

// A green disc with a white check mark.
Color TickPixel(int px, int py, int size) {
  const float s = static_cast<float>(size);
  const float x = static_cast<float>(px) + 0.5f, y = s - (static_cast<float>(py) + 0.5f);
  const float r = std::sqrt((x - s / 2) * (x - s / 2) + (y - s / 2) * (y - s / 2));
  Color out{0, 0, 0, 0};
  out = Over(out, Color::Rgb(20, 70, 40), Cover(r - s * 0.47f));
  out = Over(out, Color::Rgb(50, 200, 100), Cover(r - s * 0.43f));
  const float w = s * 0.07f;
  const float d = std::min(SegmentDistance(x, y, s * 0.28f, s * 0.52f, s * 0.44f, s * 0.34f),
                           SegmentDistance(x, y, s * 0.44f, s * 0.34f, s * 0.74f, s * 0.68f)) -
                  w;
  out = Over(out, Color::Rgb(255, 255, 255), Cover(d));
  return out;
}

}  // namespace

void RegisterSpinWheelArt() {
  if (Missing(kWheelSprite)) {
    constexpr int kSize = 512;
    art::RegisterMadeAhead(kWheelSprite, kSize, kSize, [](int x, int y) { return WheelPixel(x, y, kSize); });
  }
  if (Missing(kPointerSprite)) {
    constexpr int kW = 96, kH = 120;
    art::RegisterMadeAhead(kPointerSprite, kW, kH, [](int x, int y) { return PointerPixel(x, y, kW, kH); });
  }
  if (Missing(kTickSprite)) {
    constexpr int kSize = 128;
    art::RegisterMadeAhead(kTickSprite, kSize, kSize, [](int x, int y) { return TickPixel(x, y, kSize); });
  }
}

}  // namespace game
