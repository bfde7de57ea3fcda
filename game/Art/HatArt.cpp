/*
 * Draws the hats as seen from above, with y towards the front of the head. Each function returns a
 * list of coloured layers in the unit square, painted from first to last, so parts that lie
 * underneath come first. HatLayers picks the list for a hat's number. Layers that depend on a loop
 * or a side carry their own copy of the value, because they are evaluated after the function has
 * returned.
 */
#include "Art/HatArt.h"

namespace game::art {
namespace {

const Vec2 kC{0.5f, 0.5f};

std::vector<Layer> Cap() {
  const Color red = Color::Rgb(220, 40, 50);
  return {
      // The bill reaches forward, over the visor.
      {[](Vec2 p) {
         // Keeps the ellipse only from y = 0.62 forward. The dome, painted next, covers it up to
         // 0.76 in the middle, so the bill seems to come out from under the cap.
         return Intersect(Ellipse(p, {0.5f, 0.7f}, {0.24f, 0.2f}), 0.62f - p.y);
       },
       Shade(red, 0.75f)},
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.46f}, 0.3f);
       },
       red},
      {[](Vec2 p) {
         return Segment(p, {0.5f, 0.46f}, {0.5f, 0.74f}, 0.012f);
       },
       Shade(red, 0.6f)},
      {[](Vec2 p) {
         return Segment(p, {0.5f, 0.46f}, {0.25f, 0.33f}, 0.012f);
       },
       Shade(red, 0.6f)},
      {[](Vec2 p) {
         return Segment(p, {0.5f, 0.46f}, {0.75f, 0.33f}, 0.012f);
       },
       Shade(red, 0.6f)},
      {[](Vec2 p) {
         // The button hides the place where the three seams meet.
         return Circle(p, {0.5f, 0.46f}, 0.045f);
       },
       Color::Rgb(255, 255, 255)},
  };
}

std::vector<Layer> TopHat() {
  return {
      {[](Vec2 p) { return Circle(p, kC, 0.42f); }, Color::Rgb(40, 40, 48)},
      {[](Vec2 p) { return Circle(p, kC, 0.27f); }, Color::Rgb(22, 22, 28)},
      {[](Vec2 p) { return Ring(p, kC, 0.27f, 0.03f); }, Color::Rgb(200, 30, 40)},
      {[](Vec2 p) {
         return Ellipse(p, {0.42f, 0.6f}, {0.08f, 0.04f});
       },
       Color::Rgb(90, 90, 105)},
  };
}

std::vector<Layer> Crown() {
  const Color gold = Color::Rgb(255, 200, 40);
  std::vector<Layer> l{
      {[](Vec2 p) { return Star(p, kC, 0.44f, 0.3f, 6); }, gold},
      {[](Vec2 p) { return Circle(p, kC, 0.24f); }, Color::Rgb(170, 20, 50)},
      {[](Vec2 p) { return Ring(p, kC, 0.25f, 0.025f); }, Shade(gold, 0.85f)},
  };
  const Color gems[] = {Color::Rgb(60, 140, 255), Color::Rgb(60, 220, 120), Color::Rgb(240, 60, 60)};
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3.0f;
    // Sine gives x and cosine gives y, so the first gem sits at the top, (0.5, 0.86), and the
    // others follow clockwise. The star measures its angles the same way, which puts one gem on
    // each of its six points.
    const Vec2 at{0.5f + 0.36f * std::sin(a), 0.5f + 0.36f * std::cos(a)};
    // Three colours over six gems give opposite gems the same colour.
    l.push_back({[at](Vec2 p) { return Circle(p, at, 0.04f); }, gems[i % 3]});
  }
  return l;
}

std::vector<Layer> PartyHat() {
  return {
      {[](Vec2 p) { return Circle(p, kC, 0.36f); }, Color::Rgb(240, 80, 170)},
      {[](Vec2 p) {
         // A spiral stripe winding up the cone to its tip.
         const Vec2 d = p - kC;
         // The angle as a fraction of a turn, from -0.5 to 0.5. Its jump of one at the left side
         // vanishes in the remainder by 1 below, so the spiral has no seam there.
         const float a = std::atan2(d.y, d.x) / (2 * kPi);
         // The stripe returns every 0.2 of radius and fills 0.44 of that. Straight to the right,
         // distance 0.1 gives a remainder of 0.5, the middle of the stripe, while 0.2 gives 0,
         // between stripes. Adding 10 keeps the remainder from being negative.
         const float band = std::fabs(std::fmod(d.Length() * 5.0f + a + 10.0f, 1.0f) - 0.5f) - 0.22f;
         // One unit of the band spans 0.2 of radius, so this scales it back to a distance in the
         // unit square.
         return Intersect(band * 0.2f, Circle(p, kC, 0.34f));
       },
       Color::Rgb(255, 220, 60)},
      {[](Vec2 p) { return Circle(p, kC, 0.1f); }, Color::Rgb(90, 200, 250)},
      {[](Vec2 p) { return Star(p, kC, 0.09f, 0.05f, 8); }, Color::Rgb(255, 255, 255)},
  };
}

std::vector<Layer> VikingHelmet() {
  const Color horn = Color::Rgb(245, 235, 205);
  auto hornShape = [](float side) {
    return [side](Vec2 p) {
      // A side of -1 mirrors the point, so x = 0.28 is tested as 0.72 and one horn shape serves
      // both sides. The helmet comes later in the list and covers the horns' roots.
      const Vec2 q{0.5f + (p.x - 0.5f) * side, p.y};
      // Thick at the helmet, thin at the tip, curving forward.
      const float a = Segment(q, {0.72f, 0.5f}, {0.86f, 0.58f}, 0.06f);
      const float b = Segment(q, {0.86f, 0.58f}, {0.93f, 0.74f}, 0.035f);
      return Union(a, b);
    };
  };
  return {
      {hornShape(1), horn},
      {hornShape(-1), horn},
      {[](Vec2 p) { return Circle(p, kC, 0.3f); }, Color::Rgb(150, 160, 175)},
      {[](Vec2 p) { return Ring(p, kC, 0.29f, 0.035f); }, Color::Rgb(140, 90, 40)},
      {[](Vec2 p) {
         return Box(p, kC, {0.035f, 0.28f});
       },
       Color::Rgb(110, 118, 132)},
      {[](Vec2 p) {
         return Ellipse(p, {0.4f, 0.6f}, {0.06f, 0.04f});
       },
       Color::Rgb(220, 228, 238)},
  };
}

std::vector<Layer> ChefHat() {
  return {
      {[](Vec2 p) {
         float d = Circle(p, kC, 0.2f);
         for (int i = 0; i < 6; ++i) {
           const float a = static_cast<float>(i) * kPi / 3.0f + 0.3f;
           // The puffs' centres are 0.2 apart and their radius is 0.15, so neighbours overlap.
           // Joining them into one layer gives a single scalloped outline without inner edges.
           d = Union(d, Circle(p, {0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a)}, 0.15f));
         }
         return d;
       },
       Color::Rgb(250, 250, 252)},
      {[](Vec2 p) { return Ring(p, kC, 0.17f, 0.012f); }, Color::Rgb(205, 210, 222)},
      {[](Vec2 p) {
         return Ellipse(p, {0.42f, 0.58f}, {0.07f, 0.05f});
       },
       Color::Rgb(255, 255, 255)},
  };
}

std::vector<Layer> Headphones() {
  const Color band = Color::Rgb(45, 45, 55), cup = Color::Rgb(230, 60, 90);
  return {
      // The band arches over the crown of the head from ear to ear.
      {[](Vec2 p) {
         // The band is a piece of a large circle centred below the picture: it is at y = 0.5 in
         // the middle and about 0.43 at the ends. Those ends, 0.33 to each side, lie at the
         // centres of the cups, which are painted over them.
         return Intersect(Ring(p, {0.5f, -0.3f}, 0.8f, 0.04f), std::fabs(p.x - 0.5f) - 0.33f);
       },
       band},
      {[](Vec2 p) {
         return RoundBox(p, {0.17f, 0.46f}, {0.08f, 0.13f}, 0.06f);
       },
       cup},
      {[](Vec2 p) {
         return RoundBox(p, {0.83f, 0.46f}, {0.08f, 0.13f}, 0.06f);
       },
       cup},
      {[](Vec2 p) {
         return RoundBox(p, {0.17f, 0.46f}, {0.035f, 0.08f}, 0.03f);
       },
       Color::Rgb(255, 200, 215)},
      {[](Vec2 p) {
         return RoundBox(p, {0.83f, 0.46f}, {0.035f, 0.08f}, 0.03f);
       },
       Color::Rgb(255, 200, 215)},
  };
}

std::vector<Layer> CowboyHat() {
  const Color brown = Color::Rgb(165, 105, 55);
  return {
      {[](Vec2 p) {
         return Ellipse(p, kC, {0.46f, 0.36f});
       },
       brown},
      {[](Vec2 p) {
         return Ellipse(p, kC, {0.22f, 0.26f});
       },
       Shade(brown, 0.78f)},
      {[](Vec2 p) {
         // Stretching x before the test narrows the ring to about 0.216 across while it stays
         // 0.255 front to back, so that it follows the oval crown.
         return Ring(Vec2{(p.x - 0.5f) * 1.18f + 0.5f, p.y}, kC, 0.255f, 0.022f);
       },
       Color::Rgb(60, 35, 20)},
      {[](Vec2 p) {
         return Segment(p, {0.5f, 0.36f}, {0.5f, 0.64f}, 0.02f);
       },
       Shade(brown, 0.55f)},
  };
}

std::vector<Layer> Halo() {
  return {
      {[](Vec2 p) { return Ring(p, kC, 0.33f, 0.07f); }, Color::Rgb(255, 215, 60)},
      {[](Vec2 p) { return Ring(p, kC, 0.33f, 0.025f); }, Color::Rgb(255, 250, 200)},
  };
}

std::vector<Layer> Antenna() {
  return {
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.45f}, 0.1f);
       },
       Color::Rgb(70, 75, 90)},
      {[](Vec2 p) {
         return Segment(p, {0.5f, 0.45f}, {0.62f, 0.72f}, 0.025f);
       },
       Color::Rgb(150, 155, 170)},
      {[](Vec2 p) {
         // A wider, translucent disc under the bulb makes it seem to glow.
         return Circle(p, {0.64f, 0.76f}, 0.16f);
       },
       Color::Rgb(255, 80, 80, 90)},
      {[](Vec2 p) {
         return Circle(p, {0.64f, 0.76f}, 0.1f);
       },
       Color::Rgb(255, 60, 60)},
      {[](Vec2 p) {
         return Circle(p, {0.61f, 0.79f}, 0.035f);
       },
       Color::Rgb(255, 220, 220)},
  };
}

}  // namespace

// Hat numbers start at 1 and do not follow the order of the functions above.
std::vector<Layer> HatLayers(int n) {
  switch (n) {
    case 1: return Cap();
    case 2: return PartyHat();
    case 3: return ChefHat();
    case 4: return TopHat();
    case 5: return CowboyHat();
    case 6: return Headphones();
    case 7: return VikingHelmet();
    case 8: return Crown();
    case 9: return Halo();
    case 10: return Antenna();
    // Any other number, 0 included, gives an empty list, so there is nothing to paint.
    default: return {};
  }
}

}  // namespace game::art
