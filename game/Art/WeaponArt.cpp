/*
 * Builds the pictures of the knives and guns for each upgrade level as layers of signed-distance
 * shapes (negative inside), listed from back to front. The weapons stand upright in a unit square
 * with y up, handle at the bottom and tip or muzzle at the top. KnifeLayers and GunLayers choose
 * the parts by level, with Blade shared by most knives. UpgradePictureLayers takes either list,
 * shrinks and tilts it, and adds a row of stars for the level.
 */
#include "Art/WeaponArt.h"

namespace game::art {
namespace {

const Color kSteel = Color::Rgb(215, 225, 235);
const Color kWood = Color::Rgb(130, 80, 45);
const Color kIron = Color::Rgb(70, 76, 90);

// A blade from y0 to the tip y1, `w` wide at its base, tapering.
float Blade(Vec2 p, float y0, float y1, float w) {
  // t runs from 0 at the base to 1 at the tip, so y1 must differ from y0. The clamp holds the
  // width steady beyond both ends.
  const float t = std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f);
  // The width is measured to each side of x = 0.5. Squaring t keeps the blade broad for longer
  // before it narrows: with w = 0.07 it is 0.076 at the base, 0.0585 halfway and 0.006 at the tip,
  // which is therefore slightly blunt. The inner Intersect cuts it off at y0 and y1.
  return Intersect(std::fabs(p.x - 0.5f) - (w * (1 - t * t) + 0.006f), Intersect(y0 - p.y, p.y - y1));
}

}  // namespace

std::vector<Layer> KnifeLayers(int level) {
  switch (level) {
    case 0:
      // The handle reaches up to 0.37 and the blade starts at 0.36, so the overlap leaves no gap
      // between them.
      return {{[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.24f}, {0.045f, 0.13f}, 0.03f);
               },
               kWood},
              {[](Vec2 p) { return Blade(p, 0.36f, 0.82f, 0.07f); }, kSteel}};
    case 1:
      return {{[](Vec2 p) {
                 return Circle(p, {0.5f, 0.1f}, 0.045f);
               },
               Color::Rgb(230, 190, 60)},
              {[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.22f}, {0.04f, 0.11f}, 0.02f);
               },
               Color::Rgb(40, 40, 50)},
              {[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.34f}, {0.15f, 0.03f}, 0.02f);
               },
               Color::Rgb(230, 190, 60)},
              {[](Vec2 p) { return Blade(p, 0.36f, 0.9f, 0.07f); }, kSteel},
              {[](Vec2 p) {
                 // A narrow groove from y = 0.38 to 0.72, which stays within the blade painted
                 // before it.
                 return Box(p, {0.5f, 0.55f}, {0.008f, 0.17f});
               },
               Color::Rgb(160, 170, 185)}};
    case 2:
      // This level uses a broad plate instead of Blade. The bright strip lies just inside the
      // plate's left edge, and the hole is a dark disc painted on, so nothing behind the plate
      // shows through.
      return {{[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.2f}, {0.05f, 0.12f}, 0.03f);
               },
               Color::Rgb(90, 50, 30)},
              {[](Vec2 p) {
                 return RoundBox(p, {0.53f, 0.58f}, {0.15f, 0.26f}, 0.04f);
               },
               Color::Rgb(190, 200, 212)},
              {[](Vec2 p) {
                 return Box(p, {0.41f, 0.58f}, {0.025f, 0.25f});
               },
               Color::Rgb(240, 245, 250)},
              {[](Vec2 p) {
                 return Circle(p, {0.58f, 0.76f}, 0.04f);
               },
               Color::Rgb(60, 64, 75)}};
    case 3:
      return {{[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.16f}, {0.04f, 0.1f}, 0.02f);
               },
               Color::Rgb(60, 60, 120)},
              {[](Vec2 p) {
                 return Ellipse(p, {0.5f, 0.28f}, {0.18f, 0.04f});
               },
               Color::Rgb(200, 210, 225)},
              {[](Vec2 p) { return Blade(p, 0.3f, 0.96f, 0.085f); }, Color::Rgb(90, 230, 250)},
              {[](Vec2 p) { return Blade(p, 0.34f, 0.85f, 0.03f); }, Color::Rgb(220, 255, 255)},
              {[](Vec2 p) {
                 // Comes last so that it covers the joint, where the guard at y = 0.28 meets the
                 // blades' base at 0.3.
                 return Circle(p, {0.5f, 0.28f}, 0.035f);
               },
               Color::Rgb(120, 60, 230)}};
    // Level 4 and every number without a case of its own.
    default:
      return {{[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.16f}, {0.045f, 0.1f}, 0.02f);
               },
               Color::Rgb(40, 30, 30)},
              {[](Vec2 p) {
                 return Star(p, {0.5f, 0.29f}, 0.13f, 0.06f, 6);
               },
               Color::Rgb(255, 200, 40)},
              {[](Vec2 p) {
                 // A flickering edge: the blade's width waves along its length.
                 const float wave = 0.02f * std::sin(p.y * 40.0f);
                 // Subtracting the wave moves the outline out by up to 0.02 where the sine is
                 // positive and in by as much where it is negative. One wave takes about 0.157 of
                 // height, so a little over four fit along the blade. The yellow core after it
                 // keeps a smooth edge.
                 return Blade(p, 0.3f, 0.97f, 0.11f) - wave;
               },
               Color::Rgb(255, 90, 30)},
              {[](Vec2 p) { return Blade(p, 0.34f, 0.86f, 0.05f); }, Color::Rgb(255, 230, 90)}};
  }
}

std::vector<Layer> GunLayers(int level) {
  switch (level) {
    case 0:
      return {{[](Vec2 p) {
                 // The grip turns about its own centre, so it leans without leaving its place.
                 return RoundBox(Turn(p, {0.5f, 0.28f}, -12), {0.5f, 0.28f}, {0.07f, 0.13f}, 0.03f);
               },
               Color::Rgb(45, 45, 52)},
              {[](Vec2 p) {
                 // Adding 1 removes the part of the ring left of x = 0.56. The gun's body, painted
                 // next, reaches to 0.565 and hides the cut ends, so the guard seems to grow out
                 // of it.
                 return Ring(p, {0.58f, 0.42f}, 0.06f, 0.015f) + (p.x < 0.56f ? 1.0f : 0.0f);
               },
               kIron},
              {[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.56f}, {0.065f, 0.22f}, 0.025f);
               },
               Color::Rgb(110, 118, 135)},
              {[](Vec2 p) {
                 return Box(p, {0.5f, 0.6f}, {0.02f, 0.16f});
               },
               Color::Rgb(170, 178, 195)},
              {[](Vec2 p) {
                 return Circle(p, {0.5f, 0.8f}, 0.025f);
               },
               Color::Rgb(30, 30, 35)}};
    case 1:
      return {{[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.24f}, {0.07f, 0.12f}, 0.03f);
               },
               kWood},
              {[](Vec2 p) {
                 return Box(p, {0.5f, 0.62f}, {0.03f, 0.26f});
               },
               Color::Rgb(150, 155, 165)},
              {[](Vec2 p) {
                 return Circle(p, {0.5f, 0.42f}, 0.1f);
               },
               Color::Rgb(120, 125, 135)},
              {[](Vec2 p) {
                 return Circle(p, {0.5f, 0.42f}, 0.03f);
               },
               Color::Rgb(60, 60, 70)}};
    case 2:
      return {{[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.24f}, {0.06f, 0.12f}, 0.03f);
               },
               Color::Rgb(40, 60, 70)},
              {[](Vec2 p) {
                 return Ellipse(p, {0.5f, 0.52f}, {0.12f, 0.22f});
               },
               Color::Rgb(40, 190, 180)},
              {[](Vec2 p) {
                 // The second term is negative above y = 0.4, so just the upper half of the
                 // ellipse remains, with a flat lower edge.
                 return Intersect(Ellipse(p, {0.5f, 0.4f}, {0.22f, 0.08f}), 0.4f - p.y);
               },
               Color::Rgb(30, 140, 135)},
              {[](Vec2 p) {
                 return Circle(p, {0.5f, 0.76f}, 0.05f);
               },
               Color::Rgb(255, 130, 40)}};
    case 3:
      // Stock, receiver and barrel overlap a little, at y = 0.2 to 0.22 and 0.56 to 0.6, so the
      // parts join without gaps.
      return {{[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.14f}, {0.08f, 0.08f}, 0.03f);
               },
               kWood},
              {[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.4f}, {0.07f, 0.2f}, 0.03f);
               },
               Color::Rgb(70, 85, 60)},
              {[](Vec2 p) {
                 return Box(p, {0.5f, 0.76f}, {0.025f, 0.2f});
               },
               kIron},
              {[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.46f}, {0.03f, 0.11f}, 0.02f);
               },
               Color::Rgb(30, 30, 35)},
              {[](Vec2 p) {
                 return Circle(p, {0.5f, 0.56f}, 0.03f);
               },
               Color::Rgb(120, 200, 255)}};
    default:
      return {{[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.2f}, {0.07f, 0.1f}, 0.03f);
               },
               Color::Rgb(60, 30, 90)},
              {[](Vec2 p) {
                 return RoundBox(p, {0.5f, 0.52f}, {0.12f, 0.24f}, 0.06f);
               },
               Color::Rgb(140, 70, 220)},
              {[](Vec2 p) {
                 // The three bands are 0.13 to each side against 0.12 for the body, so they stand
                 // out slightly past its edges.
                 return Box(p, {0.5f, 0.5f}, {0.13f, 0.02f});
               },
               Color::Rgb(255, 210, 60)},
              {[](Vec2 p) {
                 return Box(p, {0.5f, 0.6f}, {0.13f, 0.02f});
               },
               Color::Rgb(255, 210, 60)},
              {[](Vec2 p) {
                 return Box(p, {0.5f, 0.4f}, {0.13f, 0.02f});
               },
               Color::Rgb(255, 210, 60)},
              {[](Vec2 p) {
                 return Circle(p, {0.5f, 0.8f}, 0.07f);
               },
               Color::Rgb(255, 80, 200)},
              {[](Vec2 p) {
                 return Circle(p, {0.5f, 0.8f}, 0.03f);
               },
               Color::Rgb(255, 230, 250)}};
  }
}

std::vector<Layer> UpgradePictureLayers(bool gun, int level) {
  // The weapon a little smaller, tilted, above a row of level pips.
  std::vector<Layer> l;
  // Copies each shape out of the temporary list, which does not outlive the loop.
  for (Layer& layer : gun ? GunLayers(level) : KnifeLayers(level))
    l.push_back({[s = layer.shape](Vec2 p) {
                   // Turning and shrinking share the centre (0.5, 0.56), so the weapon stays put
                   // there. A turn keeps distances as they are, so just the division by 0.8 has to
                   // be undone by the final factor.
                   const Vec2 q = Turn(p, {0.5f, 0.56f}, -35);
                   return s(Vec2{(q.x - 0.5f) / 0.8f + 0.5f, (q.y - 0.56f) / 0.8f + 0.5f}) * 0.8f;
                 },
                 layer.color});
  // Level 0 already shows one star, and level 4 shows five. The count follows the level even where
  // the weapon falls back to its default picture.
  for (int i = 0; i <= level; ++i) {
    // Centres the row on x = 0.5 whatever its length: level 2 gives 0.39, 0.5 and 0.61. The step
    // of 0.11 leaves a small gap between stars of radius 0.05.
    const float x = 0.5f + (static_cast<float>(i) - static_cast<float>(level) * 0.5f) * 0.11f;
    l.push_back({[x](Vec2 p) { return Star(p, {x, 0.09f}, 0.05f, 0.024f); }, Color::Rgb(255, 205, 40)});
  }
  return l;
}

}  // namespace game::art
