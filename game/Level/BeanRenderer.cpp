/*
 * Builds a character from flat shapes painted back to front, each sized as a fraction of radius
 * and tinted through LitColor. Draw first deals with the hidden layer and the dead pose, which
 * both return early, then adds the walk bob and paints the living figure. DrawMark comes last,
 * with the same matrix and lit body colour, so the mark lies on top and moves with the suit.
 */
#include "Level/BeanRenderer.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/World.h"

namespace game {

eng::Color CrewColor(const std::string& name) {
  static const NamedColor kColors[] = {
      {"red", eng::Color::Rgb(214, 32, 32)},     {"blue", eng::Color::Rgb(30, 70, 230)},
      {"green", eng::Color::Rgb(24, 150, 60)},   {"pink", eng::Color::Rgb(240, 90, 200)},
      {"orange", eng::Color::Rgb(245, 130, 20)}, {"yellow", eng::Color::Rgb(245, 230, 70)},
      {"black", eng::Color::Rgb(60, 66, 74)},    {"white", eng::Color::Rgb(225, 232, 240)},
      {"purple", eng::Color::Rgb(120, 60, 200)}, {"brown", eng::Color::Rgb(120, 80, 40)},
      {"cyan", eng::Color::Rgb(50, 230, 220)},   {"lime", eng::Color::Rgb(90, 240, 60)},
  };
  for (const auto& n : kColors)
    if (name == n.name) return n.color;
  // An unknown name gets the first entry, so red must stay at the top of the table.
  return kColors[0].color;
}

// Alpha is left alone, so the shade is as opaque as its source; at a factor of 0.62 a channel of
// 0.5 becomes 0.31.
eng::Color Darker(eng::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

}  // namespace game

void BeanRenderer::Draw(eng::RenderContext& ctx) {
  if (gameObject().layer() == hiddenLayer) return;
  eng::Painter& p = ctx.painter;
  const eng::Color body = LitColor(ctx);
  const eng::Color shade = game::Darker(body);
  const eng::Color outline = LitColor(ctx, eng::Color::Rgb(20, 22, 30));
  const eng::Color visor = LitColor(ctx, eng::Color::Rgb(150, 210, 235));
  const eng::Color glint = LitColor(ctx, eng::Color::Rgb(235, 250, 255));
  eng::Affine2D m = LocalFloorToScreen(ctx);
  const float r = radius;

  if (pose == Pose::Body) {
    // Lying half: the lower body with a bone sticking out of the cut.
    p.FillEllipse(m, {0, -0.05f * r}, {r * 1.12f, r * 0.82f}, outline);
    // Smaller than the outline ellipse below it by 0.12 of the radius on both axes, which leaves
    // an even dark rim: about 0.046 units at the default radius of 0.38.
    p.FillEllipse(m, {0, -0.05f * r}, {r * 1.0f, r * 0.7f}, body);
    // Order matters from here: the red cut covers the body, the bone covers the cut, and two small
    // circles form the knob at the bone's end.
    p.FillEllipse(m, {0, 0.2f * r}, {r * 0.85f, r * 0.3f}, LitColor(ctx, eng::Color::Rgb(190, 30, 40)));
    p.FillCapsule(m, {0, 0.2f * r}, {0, 0.75f * r}, 0.09f * r, LitColor(ctx, eng::Color::Rgb(245, 240, 225)));
    p.FillEllipse(m, {-0.1f * r, 0.8f * r}, {0.14f * r, 0.14f * r}, LitColor(ctx, eng::Color::Rgb(245, 240, 225)));
    p.FillEllipse(m, {0.1f * r, 0.8f * r}, {0.14f * r, 0.14f * r}, LitColor(ctx, eng::Color::Rgb(245, 240, 225)));
    return;
  }

  // A small bob while walking, from the animator's walk state.
  float bob = 0;
  if (const auto* anim = GetComponent<eng::Animator>()) {
    // HasParameter is asked first, so an animator without "Speed" just gives no bob.
    if (anim->HasParameter("Speed") && anim->GetFloat("Speed") > 0.5f) {
      // 14 radians a second is a little over two bobs a second, each reaching 0.05 of the radius
      // either way. The phase comes from the world's clock, so all walking characters bob in step.
      bob = std::sin(static_cast<float>(world().time().time) * 14.0f) * 0.05f * r;
    }
  }
  // Everything below uses this shifted matrix, so backpack, body, visor, print and mark move as
  // one.
  m = m * eng::Affine2D::Translation({0, bob});
  // Backpack behind (local -z), then the body, then the visor in front.
  p.FillRoundedRect(m, eng::Rect(-0.62f * r, -1.12f * r, 1.24f * r, 0.6f * r), 0.22f * r, outline);
  p.FillRoundedRect(m, eng::Rect(-0.52f * r, -1.03f * r, 1.04f * r, 0.46f * r), 0.18f * r, shade);
  p.FillEllipse(m, {0, 0}, {r * 1.1f, r * 1.02f}, outline);
  p.FillEllipse(m, {0, 0}, {r, r * 0.92f}, body);
  p.FillEllipse(m, {0.18f * r, -0.2f * r}, {r * 0.7f, r * 0.55f}, shade);
  // Body colour goes over the shade again, leaving only a thin crescent where the shade reaches
  // past this ellipse: on the right it ends at 0.88 of the radius, this one at 0.86.
  p.FillEllipse(m, {0, -0.05f * r}, {r * 0.86f, r * 0.78f}, body);
  // The print is drawn after the body and before the visor, so it covers the suit but never the
  // visor.
  if (pattern)
    p.DrawTexture(ctx.textures.Get(pattern), m, eng::Rect(-1.1f * r, -1.02f * r, 2.2f * r, 2.04f * r),
                  eng::Rect(0, 0, 1, 1), LitColor(ctx, eng::Color{1, 1, 1, 1}));
  p.FillRoundedRect(m, eng::Rect(-0.62f * r, 0.35f * r, 1.24f * r, 0.5f * r), 0.24f * r, outline);
  p.FillRoundedRect(m, eng::Rect(-0.54f * r, 0.41f * r, 1.08f * r, 0.38f * r), 0.19f * r, visor);
  p.FillRoundedRect(m, eng::Rect(-0.38f * r, 0.62f * r, 0.42f * r, 0.1f * r), 0.05f * r, glint);
  DrawMark(ctx, m, body);
}

void BeanRenderer::DrawMark(eng::RenderContext& ctx, const eng::Affine2D& m, eng::Color body) const {
  if (mark == game::CrewMark::None) return;
  eng::Painter& p = ctx.painter;
  // Dark marks on light suits, light marks on dark ones: readable in grey too.
  const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  // The choice uses the suit's own colour, not the lit one, so dim light never flips the ink.
  // Yellow (245, 230, 70) has a luma near 0.85 and gets dark ink; blue (30, 70, 230) is near 0.30
  // and gets light ink.
  const eng::Color ink = LitColor(ctx, luma > 0.55f ? eng::Color::Rgb(30, 34, 48) : eng::Color::Rgb(240, 244, 250));
  const float r = radius;
  const eng::Vec2 c{0, -0.22f * r};  // the middle of the back, between visor and backpack
  const float w = 0.09f * r;
  switch (mark) {
    case game::CrewMark::None: return;
    case game::CrewMark::Stripe: p.FillCapsule(m, {-0.6f * r, c.y}, {0.6f * r, c.y}, w * 1.3f, ink); return;
    case game::CrewMark::Dots:
      p.FillEllipse(m, {-0.28f * r, c.y}, {0.14f * r, 0.14f * r}, ink);
      p.FillEllipse(m, {0.28f * r, c.y}, {0.14f * r, 0.14f * r}, ink);
      return;
    case game::CrewMark::Cross:
      p.FillCapsule(m, {-0.3f * r, c.y - 0.3f * r}, {0.3f * r, c.y + 0.3f * r}, w, ink);
      p.FillCapsule(m, {-0.3f * r, c.y + 0.3f * r}, {0.3f * r, c.y - 0.3f * r}, w, ink);
      return;
    case game::CrewMark::Ring:
      p.FillEllipse(m, c, {0.34f * r, 0.34f * r}, ink);
      // A disc in the lit body colour covers the middle of the first one, leaving a ring 0.14 of
      // the radius wide.
      p.FillEllipse(m, c, {0.2f * r, 0.2f * r}, body);
      return;
    case game::CrewMark::Bars:
      p.FillCapsule(m, {-0.22f * r, c.y - 0.3f * r}, {-0.22f * r, c.y + 0.3f * r}, w, ink);
      p.FillCapsule(m, {0.22f * r, c.y - 0.3f * r}, {0.22f * r, c.y + 0.3f * r}, w, ink);
      return;
    case game::CrewMark::Chevron:
      p.FillCapsule(m, {-0.36f * r, c.y + 0.2f * r}, {0, c.y - 0.2f * r}, w, ink);
      p.FillCapsule(m, {0, c.y - 0.2f * r}, {0.36f * r, c.y + 0.2f * r}, w, ink);
      return;
    case game::CrewMark::Star:
      // Each stroke runs both ways through the centre, so three of them at 0, 60 and 120 degrees
      // give six arms.
      for (int k = 0; k < 3; ++k) {
        const float a = 3.14159265f * static_cast<float>(k) / 3.0f;
        const eng::Vec2 d{std::cos(a) * 0.34f * r, std::sin(a) * 0.34f * r};
        p.FillCapsule(m, {c.x - d.x, c.y - d.y}, {c.x + d.x, c.y + d.y}, w, ink);
      }
      return;
  }
}
