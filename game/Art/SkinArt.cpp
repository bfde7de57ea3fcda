/*
 * Builds the printed suits as lists of layers, each a signed-distance shape (negative inside) with
 * a colour, in a unit square whose y points up. A later layer is painted over an earlier one, so
 * the push order decides what covers what. SkinPatternLayers picks a pattern by number, and the
 * pattern's shapes go through Add, which trims them to the body. SuitedBeanLayers then puts such a
 * pattern between body and visor, mapping it into a smaller picture. Shapes run after their
 * builder has returned, so they capture what they need by value.
 */
#include "Art/SkinArt.h"

#include <functional>

namespace game::art {
namespace {

using Shape = std::function<float(Vec2)>;

// Keeps a pattern shape on the body: the body ellipse fills the unit square
// less a rim for its outline.
Shape OnBody(Shape s) {
  return [s = std::move(s)](Vec2 p) { return Intersect(s(p), Ellipse(p, {0.5f, 0.5f}, {0.44f, 0.44f})); };
}

void Add(std::vector<Layer>& l, Shape s, Color c) { l.push_back({OnBody(std::move(s)), c}); }

std::vector<Layer> Police() {
  std::vector<Layer> l;
  // The belt spans the full width of the square, and the trim in Add gives it ends that follow the
  // body's curve.
  Add(
      l,
      [](Vec2 p) {
        return Box(p, {0.5f, 0.36f}, {0.5f, 0.045f});
      },
      Color::Rgb(25, 25, 35));
  // The buckle comes after the belt to lie on it, and is slightly taller: 0.055 against 0.045 to
  // each side of y = 0.36.
  Add(
      l,
      [](Vec2 p) {
        return RoundBox(p, {0.5f, 0.36f}, {0.06f, 0.055f}, 0.015f);
      },
      Color::Rgb(230, 200, 60));
  Add(
      l,
      [](Vec2 p) {
        return Star(p, {0.3f, 0.56f}, 0.09f, 0.045f);
      },
      Color::Rgb(250, 210, 50));
  return l;
}

std::vector<Layer> Camo() {
  std::vector<Layer> l;
  struct Blob {
    Vec2 c;
    Vec2 r;
    bool dark;
  };
  const Blob blobs[] = {{{0.3f, 0.3f}, {0.12f, 0.08f}, true},  {{0.62f, 0.24f}, {0.1f, 0.07f}, false},
                        {{0.7f, 0.5f}, {0.09f, 0.12f}, true},  {{0.3f, 0.58f}, {0.1f, 0.08f}, false},
                        {{0.5f, 0.44f}, {0.08f, 0.06f}, true}, {{0.2f, 0.44f}, {0.06f, 0.1f}, true},
                        {{0.8f, 0.34f}, {0.06f, 0.08f}, false}};
  // The lambda copies b, since the blobs array is gone by the time the shape is evaluated.
  for (const Blob& b : blobs)
    Add(
        l, [b](Vec2 p) { return Ellipse(p, b.c, b.r); }, b.dark ? Color::Rgb(20, 80, 35) : Color::Rgb(120, 150, 60));
  return l;
}

std::vector<Layer> Hearts() {
  std::vector<Layer> l;
  const Vec2 spots[] = {{0.28f, 0.5f}, {0.72f, 0.5f}, {0.5f, 0.28f}, {0.36f, 0.24f}, {0.66f, 0.26f}};
  for (const Vec2 s : spots)
    Add(
        l, [s](Vec2 p) { return Heart(p, s, 0.14f); }, Color::Rgb(255, 240, 248));
  return l;
}

std::vector<Layer> Tiger() {
  std::vector<Layer> l;
  for (int i = 0; i < 4; ++i) {
    // Four stripes on each side, at y = 0.22, 0.36, 0.50 and 0.64. Their inner ends sit 0.04
    // higher, and the right side mirrors the left about x = 0.5.
    const float y = 0.22f + 0.14f * static_cast<float>(i);
    Add(
        l,
        [y](Vec2 p) {
          return Segment(p, {0.04f, y}, {0.26f, y + 0.04f}, 0.028f);
        },
        Color::Rgb(35, 25, 20));
    Add(
        l,
        [y](Vec2 p) {
          return Segment(p, {0.96f, y}, {0.74f, y + 0.04f}, 0.028f);
        },
        Color::Rgb(35, 25, 20));
  }
  Add(
      l,
      [](Vec2 p) {
        return Segment(p, {0.5f, 0.2f}, {0.5f, 0.34f}, 0.025f);
      },
      Color::Rgb(35, 25, 20));
  return l;
}

std::vector<Layer> Dots() {
  std::vector<Layer> l;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // Odd rows shift by half a column: row 0 has x = 0.2 to 0.8, row 1 has 0.3 to 0.9. The
      // outermost dots of the shifted rows are cut by the body's edge.
      const Vec2 c{0.2f + 0.2f * static_cast<float>(col) + (row % 2) * 0.1f, 0.2f + 0.16f * static_cast<float>(row)};
      Add(
          l, [c](Vec2 p) { return Circle(p, c, 0.045f); }, Color::Rgb(240, 90, 40));
    }
  return l;
}

std::vector<Layer> Tuxedo() {
  std::vector<Layer> l;
  Add(
      l,
      [](Vec2 p) {
        // A white shirt front narrowing toward the belt.
        const float w = 0.06f + (p.y - 0.2f) * 0.25f;
        // w is the half width: 0.06 at the bottom, y = 0.2, growing to 0.18 at the top, y = 0.68.
        // The inner Intersect closes the shape at those two heights.
        return Intersect(std::fabs(p.x - 0.5f) - w, Intersect(0.2f - p.y, p.y - 0.68f));
      },
      Color::Rgb(245, 245, 250));
  Add(
      l,
      [](Vec2 p) {
        return Union(Circle(p, {0.44f, 0.6f}, 0.05f), Circle(p, {0.56f, 0.6f}, 0.05f));
      },
      Color::Rgb(200, 30, 40));
  Add(
      l,
      [](Vec2 p) {
        return Circle(p, {0.5f, 0.45f}, 0.018f);
      },
      Color::Rgb(30, 30, 35));
  Add(
      l,
      [](Vec2 p) {
        return Circle(p, {0.5f, 0.35f}, 0.018f);
      },
      Color::Rgb(30, 30, 35));
  return l;
}

std::vector<Layer> Doctor() {
  std::vector<Layer> l;
  Add(
      l,
      [](Vec2 p) {
        return Union(Box(p, {0.5f, 0.4f}, {0.05f, 0.14f}), Box(p, {0.5f, 0.4f}, {0.14f, 0.05f}));
      },
      Color::Rgb(220, 30, 40));
  Add(
      l,
      [](Vec2 p) {
        // Adding 1 pushes the distance far outside wherever y is above 0.56, so just the lower
        // half of the ring is left, hanging round the cross.
        return Ring(p, {0.5f, 0.55f}, 0.3f, 0.014f) + (p.y > 0.56f ? 1.0f : 0.0f);
      },
      Color::Rgb(60, 70, 90));
  return l;
}

std::vector<Layer> Wizard() {
  std::vector<Layer> l;
  const Vec2 stars[] = {{0.28f, 0.34f}, {0.7f, 0.3f}, {0.5f, 0.5f}, {0.22f, 0.56f}, {0.78f, 0.55f}};
  for (const Vec2 s : stars)
    Add(
        l, [s](Vec2 p) { return Star(p, s, 0.07f, 0.03f); }, Color::Rgb(255, 220, 70));
  Add(
      l,
      [](Vec2 p) {
        // The second circle is smaller and moved up and to the right, so what remains is a
        // crescent, thickest at its lower left.
        return Subtract(Circle(p, {0.48f, 0.22f}, 0.08f), Circle(p, {0.52f, 0.25f}, 0.07f));
      },
      Color::Rgb(255, 240, 170));
  return l;
}

std::vector<Layer> Diver() {
  std::vector<Layer> l;
  for (float y : {0.28f, 0.46f})
    Add(
        l,
        [y](Vec2 p) {
          return Box(p, {0.5f, y}, {0.5f, 0.045f});
        },
        Color::Rgb(255, 140, 30));
  Add(
      l,
      [](Vec2 p) {
        return Circle(p, {0.5f, 0.62f}, 0.045f);
      },
      Color::Rgb(255, 255, 255));
  return l;
}

std::vector<Layer> Royal() {
  std::vector<Layer> l;
  Add(
      l,
      [](Vec2 p) {
        return Segment(p, {0.12f, 0.72f}, {0.84f, 0.2f}, 0.07f);
      },
      Color::Rgb(190, 20, 50));
  // The same line again but thinner, so the red of the sash shows on both sides of the gold.
  // Swapping the two would hide the gold.
  Add(
      l,
      [](Vec2 p) {
        return Segment(p, {0.12f, 0.72f}, {0.84f, 0.2f}, 0.02f);
      },
      Color::Rgb(255, 220, 90));
  for (int i = 0; i < 5; ++i) {
    const float x = 0.22f + 0.14f * static_cast<float>(i);
    Add(
        l,
        [x](Vec2 p) {
          // The height follows the distance from the middle: y = 0.12 at x = 0.5 and about 0.2 at
          // x = 0.22 and 0.78, so the row hangs in a shallow V.
          return Circle(p, {x, 0.12f + std::fabs(x - 0.5f) * 0.3f}, 0.03f);
        },
        Color::Rgb(255, 255, 255));
  }
  return l;
}

}  // namespace

std::vector<Layer> SkinPatternLayers(int n) {
  switch (n) {
    case 1: return Police();
    case 2: return Camo();
    case 3: return Hearts();
    case 4: return Tiger();
    case 5: return Dots();
    case 6: return Tuxedo();
    case 7: return Doctor();
    case 8: return Wizard();
    case 9: return Diver();
    case 10: return Royal();
    // An unknown number gives an empty list, which SuitedBeanLayers draws as a plain body without
    // a print.
    default: return {};
  }
}

std::string SkinPatternPath(int n) { return "Art/Skin/" + std::to_string(n); }

std::vector<Layer> SuitedBeanLayers(Color body, int pattern) {
  // The body as the level draws it: a backpack behind, the body ellipse, the
  // print, the visor in front; squeezed into the middle of the picture.
  auto in = [](Vec2 p) { return Vec2{(p.x - 0.5f) / 0.8f + 0.5f, (p.y - 0.53f) / 0.8f + 0.5f}; };
  // Each shape is asked at in(p) and its result multiplied by 0.8, which turns the distance back
  // into picture units and keeps edge widths true. The body's right edge at 0.95 lands at 0.86 in
  // the picture. Without the squeeze the backpack would run below the bottom of the square.
  std::vector<Layer> l{
      {[in](Vec2 p) {
         return RoundBox(in(p), {0.5f, 0.12f}, {0.28f, 0.14f}, 0.1f) * 0.8f;
       },
       Shade(body, 0.62f)},
      {[in](Vec2 p) {
         return Ellipse(in(p), {0.5f, 0.5f}, {0.45f, 0.45f}) * 0.8f;
       },
       body},
  };
  // The shape is copied into the new lambda because the pattern list is a temporary that ends with
  // the loop. The print was trimmed at 0.44 and the body reaches 0.45, so a thin rim of body
  // colour stays visible.
  for (Layer& layer : SkinPatternLayers(pattern))
    l.push_back({[in, s = layer.shape](Vec2 p) { return s(in(p)) * 0.8f; }, layer.color});
  // Pushed after the print, so the visor hides any pattern that reaches up to it, such as the top
  // row of dots.
  l.push_back({[in](Vec2 p) {
                 return RoundBox(in(p), {0.5f, 0.79f}, {0.26f, 0.1f}, 0.08f) * 0.8f;
               },
               Color::Rgb(150, 210, 235)});
  l.push_back({[in](Vec2 p) {
                 return RoundBox(in(p), {0.42f, 0.82f}, {0.1f, 0.025f}, 0.02f) * 0.8f;
               },
               Color::Rgb(235, 250, 255)});
  return l;
}

}  // namespace game::art
