/*
 * Describes the icons as stacks of coloured shapes and hands them to the painter or, for the video
 * sign, straight to the sprite registry. A shape takes a point of the unit square and returns a
 * signed distance; shapes are joined with min, intersected with max, and cut by taking max with a
 * negated distance. The painter evaluates them only when an icon is first drawn, so the lambdas
 * hold copies of what they need and no references to locals. GunIcon and RestartIcon return bare
 * layers, which lets a caller paint the same picture under another name.
 */
#include "Art/GeneratedSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Art/IconPainter.h"
#include "UI/InGame/CrewArrows.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using eng::Color;
using eng::Vec2;
// The shape vocabulary of the icons, used unqualified.
using namespace icons;

// Distance-like: positive outside the triangle a, b, c (either winding).
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The sign of the cross product tells which way the corners run, so both orders come out
  // negative inside. For (0,0), (1,0), (0,1) it is 1, and the point (0.2, 0.2) lies at -0.2 from
  // the first edge. The corners must be distinct, because each edge's length is a divisor.
  const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
  auto edge = [&](Vec2 u, Vec2 v) {
    const Vec2 e{v.x - u.x, v.y - u.y};
    const float len = std::sqrt(e.x * e.x + e.y * e.y);
    return -winding * (e.x * (p.y - u.y) - e.y * (p.x - u.x)) / len;
  };
  // The largest of the three edge distances is the intersection of three half-planes. Past a
  // corner it is smaller than the true distance.
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

// Leaves the painter's default size and outline in place; an icon that needs another size calls
// icons::Paint itself.
void RegisterIcon(const char* name, std::vector<Layer> layers) { icons::Paint(name, std::move(layers)); }

}  // namespace

// The grip reaches up to y = 0.57, past the barrel's lower edge at 0.51, so the two overlap
// without a seam. The orange tip comes last because it lies on top of the barrel and ends flush
// with it at x = 0.84.
std::vector<Layer> GunIcon() {
  return {
      {[](Vec2 p) {
         return RoundBox(p, {0.52f, 0.6f}, {0.32f, 0.09f}, 0.03f);
       },
       Color::Rgb(70, 75, 90)},
      {[](Vec2 p) {
         return RoundBox(p, {0.32f, 0.4f}, {0.08f, 0.17f}, 0.03f);
       },
       Color::Rgb(60, 60, 70)},
      {[](Vec2 p) {
         return Box(p, {0.8f, 0.64f}, {0.04f, 0.03f});
       },
       Color::Rgb(255, 120, 40)},
  };
}

std::vector<Layer> RestartIcon() {
  constexpr float kPi = 3.14159265f;
  const Vec2 centre{0.5f, 0.5f};
  constexpr float radius = 0.27f, half = 0.055f;
  // The ring runs clockwise from the top round to its head at 25 degrees,
  // leaving a gap up to 100 degrees.
  constexpr float head = 25 * kPi / 180, tail = 100 * kPi / 180;
  const Vec2 end{centre.x + radius * std::cos(head), centre.y + radius * std::sin(head)};
  const Vec2 out{std::cos(head), std::sin(head)};
  const Vec2 along{std::sin(head), -std::cos(head)};  // clockwise
  const Vec2 tip{end.x + along.x * 0.15f, end.y + along.y * 0.15f};
  // The wings stand 0.13 to either side of the ring's middle line, well past its half width of
  // 0.055, so the head is clearly wider than the band.
  const Vec2 wingA{end.x + out.x * 0.13f, end.y + out.y * 0.13f};
  const Vec2 wingB{end.x - out.x * 0.13f, end.y - out.y * 0.13f};
  const Color ink{1, 1, 1, 1};
  return {
      {[=](Vec2 p) {
         // The absolute value turns the disc into a band around its rim, here from radius 0.215 to
         // 0.325.
         const float ring = std::fabs(Circle(p, centre, radius)) - half;
         // atan2 gives -pi to pi and both cuts lie at positive angles, so the gap is one plain
         // range with no wrap to handle.
         const float a = std::atan2(p.y - centre.y, p.x - centre.x);
         // Outside the ring inside the gap: its distance to the nearer cut.
         const float gap = a > head && a < tail ? radius * std::min(a - head, tail - a) : -1.0f;
         // Inside the gap the second value is positive and removes the ring: at 60 degrees the
         // nearer cut is 35 degrees away, about 0.165. Elsewhere it is -1 and the ring's own
         // distance wins.
         return std::max(ring, gap);
       },
       ink},
      {[=](Vec2 p) { return Triangle(p, tip, wingA, wingB); }, ink},
  };
}

// Registers all the icons of this namespace except the video sign, which has its own function.
// Entry order within an icon matters, as later layers cover earlier ones.
void RegisterGeneratedSprites() {
  const Color steel = Color::Rgb(215, 225, 235);
  const Color grip = Color::Rgb(120, 70, 40);
  const Color gold = Color::Rgb(255, 205, 40);
  const Color dim = Color::Rgb(110, 115, 130);

  RegisterIcon("UI/Icon/knife", {
                                    {[](Vec2 p) {
                                       return Segment(p, {0.28f, 0.28f}, {0.42f, 0.42f}, 0.07f);
                                     },
                                     grip},
                                    {[](Vec2 p) {
                                       // The guard runs at right angles to the blade and is
                                       // centred on (0.42, 0.42), where the handle ends.
                                       return Segment(p, {0.36f, 0.48f}, {0.48f, 0.36f}, 0.03f);
                                     },
                                     Color::Rgb(90, 90, 100)},
                                    {[](Vec2 p) {
                                       // A tapering blade from the guard to the tip.
                                       const float along =
                                           std::clamp(((p.x - 0.45f) + (p.y - 0.45f)) / (2 * 0.3f), 0.0f, 1.0f);
                                       // The radius shrinks with the position along the diagonal:
                                       // 0.08 at the guard, 0.045 at (0.6, 0.6) and 0.01 from
                                       // (0.75, 0.75) on, so the tip keeps some width.
                                       return Segment(p, {0.45f, 0.45f}, {0.78f, 0.78f}, 0.07f * (1 - along) + 0.01f);
                                     },
                                     steel},
                                });
  RegisterIcon("UI/Icon/gun", GunIcon());
  RegisterIcon("UI/Icon/clear",
               {
                   {[](Vec2 p) {
                      return Segment(p, {0.7f, 0.82f}, {0.42f, 0.4f}, 0.035f);
                    },
                    grip},
                   {[](Vec2 p) {
                      const Vec2 c{0.34f, 0.26f};
                      // The negated box cuts a notch into the bottom edge. It starts at y = 0,
                      // below the head's edge at 0.13, so the notch is open downwards and ends at
                      // 0.2.
                      return std::max(RoundBox(p, c, {0.2f, 0.13f}, 0.04f), -Box(p, {0.34f, 0.1f}, {0.02f, 0.1f}));
                    },
                    gold},
               });
  RegisterIcon("UI/Icon/scare", {
                                    {[](Vec2 p) {
                                       return Circle(p, {0.5f, 0.5f}, 0.4f);
                                     },
                                     Color::Rgb(230, 40, 40)},
                                    {[](Vec2 p) {
                                       // The stroke's round end reaches down to y = 0.39 and the
                                       // dot's top is at 0.365; that small difference is the gap
                                       // between them.
                                       return Segment(p, {0.5f, 0.72f}, {0.5f, 0.45f}, 0.06f);
                                     },
                                     Color{1, 1, 1, 1}},
                                    {[](Vec2 p) {
                                       return Circle(p, {0.5f, 0.3f}, 0.065f);
                                     },
                                     Color{1, 1, 1, 1}},
                                });
  RegisterIcon("UI/Icon/open door", {
                                        {[](Vec2 p) {
                                           return RoundBox(p, {0.5f, 0.5f}, {0.26f, 0.36f}, 0.04f);
                                         },
                                         Color::Rgb(90, 100, 120)},
                                        {[](Vec2 p) {
                                           // The panel covers x from 0.28 to 0.56 only, so the
                                           // frame's right side stays visible and the door reads
                                           // as slid aside.
                                           return Box(p, {0.42f, 0.5f}, {0.14f, 0.3f});
                                         },
                                         Color::Rgb(240, 200, 60)},
                                        {[](Vec2 p) {
                                           return Circle(p, {0.62f, 0.5f}, 0.04f);
                                         },
                                         Color::Rgb(60, 60, 70)},
                                    });
  // The door button shows the door as it is: this one shut.
  RegisterIcon("UI/Icon/closed door", {
                                          {[](Vec2 p) {
                                             // Same frame as the open door's, so the picture does
                                             // not jump when the button changes from one to the
                                             // other. Keep the two in step.
                                             return RoundBox(p, {0.5f, 0.5f}, {0.26f, 0.36f}, 0.04f);
                                           },
                                           Color::Rgb(90, 100, 120)},
                                          {[](Vec2 p) {
                                             return Box(p, {0.5f, 0.5f}, {0.21f, 0.31f});
                                           },
                                           Color::Rgb(150, 60, 60)},
                                          {[](Vec2 p) {
                                             return Box(p, {0.5f, 0.5f}, {0.015f, 0.31f});
                                           },
                                           Color::Rgb(60, 30, 30)},
                                          {[](Vec2 p) {
                                             return Box(p, {0.5f, 0.5f}, {0.21f, 0.03f});
                                           },
                                           Color::Rgb(240, 200, 60)},
                                      });
  RegisterIcon("UI/Icon/vent",
               {
                   {[](Vec2 p) {
                      return RoundBox(p, {0.5f, 0.5f}, {0.36f, 0.28f}, 0.05f);
                    },
                    Color::Rgb(120, 130, 145)},
                   {[](Vec2 p) {
                      // Starts far outside every shape so that the first slat always replaces it;
                      // min then joins the four slats, centred at y = 0.33, 0.44, 0.55 and 0.66.
                      float d = 1e9f;
                      for (int i = 0; i < 4; ++i)
                        d = std::min(d, Box(p, {0.5f, 0.33f + 0.11f * static_cast<float>(i)}, {0.28f, 0.025f}));
                      return d;
                    },
                    Color::Rgb(40, 45, 55)},
               });
  // An arrow pointing `k` * 22.5 degrees anticlockwise from +x (the direction
  // is drawn in, not rotated on screen); white, tinted with the colour of what
  // it points at.
  auto arrow = [](int k) {
    const float a = static_cast<float>(k) * 3.14159265f / 8.0f;
    // Worked out once per arrow and copied into the shape, which runs for many pixels.
    const float c = std::cos(a), s = std::sin(a);
    return std::vector<Layer>{{[c, s](Vec2 p) {
                                 // Into the arrow's own frame, then a triangle as three half-planes.
                                 const Vec2 d{p.x - 0.5f, p.y - 0.5f};
                                 // Turns the point back by the arrow's angle, which turns the
                                 // picture forward. For k = 4 the point (0.5, 0.9) becomes (0.9,
                                 // 0.5), the dart's tip, so that arrow points up.
                                 const float x = 0.5f + d.x * c + d.y * s, y = 0.5f - d.x * s + d.y * c;
                                 // A dart: an arrowhead with a notch cut out of its back.
                                 const Vec2 q{x, y};
                                 return std::max(Triangle(q, {0.9f, 0.5f}, {0.18f, 0.78f}, {0.18f, 0.22f}),
                                                 -Triangle(q, {0.4f, 0.5f}, {0.0f, 0.9f}, {0.0f, 0.1f}));
                               },
                               Color{1, 1, 1, 1}}};
  };
  // The same picture as edgeArrow0, but at the painter's default size.
  icons::Paint("UI/Icon/arrow0", arrow(0));
  // The sixteen arrows at the edge of the play area, painted at the size they
  // show: each is then a plain copy, where a picture shrunk on the way costs
  // the software renderer a scaled blend of every pixel each frame.
  for (int k = 0; k < 16; ++k)
    icons::Paint("UI/Icon/edgeArrow" + std::to_string(k), arrow(k), static_cast<int>(CrewArrows::kArrowSize));
  // One key shape in two colours. The colour is the only difference, so the locked and unlocked
  // pictures line up.
  auto key = [](Color c) {
    return std::vector<Layer>{
        {[](Vec2 p) {
           return std::max(Circle(p, {0.32f, 0.62f}, 0.2f), -Circle(p, {0.32f, 0.62f}, 0.08f));
         },
         c},
        {[](Vec2 p) {
           // The shaft begins at x = 0.38, inside the bow's outer radius, so the two parts join.
           return Box(p, {0.6f, 0.62f}, {0.22f, 0.05f});
         },
         c},
        {[](Vec2 p) {
           // Both teeth reach up to y = 0.6, into the shaft whose lower edge is at 0.57. This one
           // hangs down to 0.44 and the next to 0.48.
           return Box(p, {0.74f, 0.52f}, {0.04f, 0.08f});
         },
         c},
        {[](Vec2 p) {
           return Box(p, {0.62f, 0.54f}, {0.03f, 0.06f});
         },
         c},
    };
  };
  RegisterIcon("UI/unlockedKey", key(gold));
  RegisterIcon("UI/lockedKey", key(dim));
  RegisterIcon("UI/Coin", {
                              {[](Vec2 p) {
                                 return Circle(p, {0.5f, 0.5f}, 0.42f);
                               },
                               Color::Rgb(240, 170, 20)},
                              {[](Vec2 p) {
                                 // Smaller than the disc below by 0.1, which leaves that much of
                                 // the darker colour as a rim.
                                 return Circle(p, {0.5f, 0.5f}, 0.32f);
                               },
                               gold},
                              {[](Vec2 p) {
                                 return RoundBox(p, {0.5f, 0.5f}, {0.06f, 0.2f}, 0.03f);
                               },
                               Color::Rgb(240, 170, 20)},
                          });
  // Both states share the block and the cone, so only the part to their right changes when sound
  // is switched.
  auto speaker = [](bool on) {
    std::vector<Layer> l{
        {[](Vec2 p) {
           return Box(p, {0.3f, 0.5f}, {0.08f, 0.11f});
         },
         Color{1, 1, 1, 1}},
        {[](Vec2 p) {
           // The cone widens to the right.
           const float t = std::clamp((p.x - 0.32f) / 0.2f, 0.0f, 1.0f);
           // The half height grows from 0.11, the block's own, to 0.24 at the right end; at x =
           // 0.42, t is 0.5 and it is 0.175.
           return std::max(Box(p, {0.42f, 0.5f}, {0.1f, 0.11f + 0.13f * t}), 0.32f - p.x);
         },
         Color{1, 1, 1, 1}},
    };
    if (on) {
      l.push_back({[](Vec2 p) {
                     const float r = Circle(p, {0.45f, 0.5f}, 0.25f);
                     // Three limits in one: a band 0.06 wide around the circle, only right of x =
                     // 0.58, and only within 0.17 of mid-height. What remains is a short arc.
                     return std::max(std::max(std::fabs(r) - 0.03f, 0.58f - p.x), std::fabs(p.y - 0.5f) - 0.17f);
                   },
                   Color{1, 1, 1, 1}});
    } else {
      // The two strokes cross at (0.73, 0.5), about where the sound wave stands in the other
      // state.
      l.push_back({[](Vec2 p) { return Segment(p, {0.62f, 0.38f}, {0.84f, 0.62f}, 0.035f); }, Color::Rgb(240, 70, 70)});
      l.push_back({[](Vec2 p) { return Segment(p, {0.62f, 0.62f}, {0.84f, 0.38f}, 0.035f); }, Color::Rgb(240, 70, 70)});
    }
    return l;
  };
  RegisterIcon("UI/StartUI/sound on", speaker(true));
  RegisterIcon("UI/StartUI/sound off", speaker(false));
  // The in-game reset: a round arrow, white as the bar's captions.
  RegisterIcon("UI/Icon/restart", RestartIcon());
  RegisterIcon("UI/Icon/lock", {
                                   {[](Vec2 p) {
                                      // The band between radii 0.12 and 0.2, kept only above y =
                                      // 0.58, gives the shackle's half ring.
                                      return std::max(std::fabs(Circle(p, {0.5f, 0.58f}, 0.16f)) - 0.04f, 0.58f - p.y);
                                    },
                                    dim},
                                   {[](Vec2 p) {
                                      return RoundBox(p, {0.5f, 0.4f}, {0.22f, 0.16f}, 0.04f);
                                    },
                                    gold},
                               });
}

// A film clapper's play sign for the video button, drawn once on first use.
void RegisterMiniGameVideoIcon() {
  eng::Sprites::Register("UI/MiniGame/video", 96, 96, [](int x, int y) {
    // Samples at the pixel's centre, hence the half; the next line also flips y so that it grows
    // upwards, as in the other icons.
    const float px = (static_cast<float>(x) + 0.5f) / 96.0f;
    const float py = 1.0f - (static_cast<float>(y) + 0.5f) / 96.0f;
    // Turns a distance into coverage over one pixel: 0.5 on the edge, 1 from half a pixel inside,
    // 0 from half a pixel outside.
    auto inside = [](float value, float edge) { return std::clamp((edge - value) * 96.0f + 0.5f, 0.0f, 1.0f); };
    // A rounded screen with a triangle cut out of it.
    const float dx = std::max(std::fabs(px - 0.5f) - 0.3f, 0.0f), dy = std::max(std::fabs(py - 0.5f) - 0.2f, 0.0f);
    // Distance from an inner box of half size 0.3 by 0.2; the limit of 0.12 rounds the corners and
    // makes the screen reach from 0.08 to 0.92 across.
    const float screen = inside(std::sqrt(dx * dx + dy * dy), 0.12f);
    // The left side is at x = 0.38, and the slanted sides close in until they meet at 0.38 + 0.16
    // / 0.55, about 0.67.
    const float tri = std::max({0.38f - px, (px - 0.38f) * 0.55f + std::fabs(py - 0.5f) - 0.16f});
    const float play = inside(tri, 0.0f);
    // The triangle is a transparent hole, so whatever lies behind the icon shows through it.
    const float a = screen * (1.0f - play);
    return Color(1, 1, 1, a);
  });
}

}  // namespace game
