/*
 * Draws a sprite or plain colour as a convex outline in the element's local space. DrawGraphic
 * fits the rectangle, builds the outline, then copies the picture, draws the outline whole, or
 * cuts it to the fill amount and draws what is left. The point lists are members reused by each
 * drawing, so their contents last only until the next one.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::PrepareAhead(RenderContext& ctx) {
  if (sprite) ctx.textures.Get(sprite);
}

void Image::PrepareAheadKeepingTextures() {
  if (sprite) Sprites::Pixels(sprite);
}

float Image::PreferredWidth() const { return sprite ? static_cast<float>(sprite.width()) : -1; }
float Image::PreferredHeight() const { return sprite ? static_cast<float>(sprite.height()) : -1; }

// Stores both sizes before answering, so a change is reported once. Swapping in a sprite of the
// same size reports nothing, since the layout would not differ.
bool Image::LayoutInputsChanged() {
  const float w = PreferredWidth(), h = PreferredHeight();
  const bool changed = w != seenWidth_ || h != seenHeight_;
  seenWidth_ = w;
  seenHeight_ = h;
  return changed;
}

Rect Image::DrawRect(const Rect& r) const {
  if (!preserveAspect || !sprite || sprite.width() <= 0 || sprite.height() <= 0 || r.width <= 0 || r.height <= 0)
    return r;
  // A 200 x 100 sprite has aspect 2. In a 300 x 100 rectangle it becomes 200 wide, moved 50 right;
  // in a 200 x 200 one it becomes 100 high, moved 50 up.
  const float aspect = static_cast<float>(sprite.width()) / static_cast<float>(sprite.height());
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

namespace {
// As the painter turns a colour into the bytes it hands to SDL.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

void Image::Outline(const Rect& r, float pixelScale) {
  switch (shape) {
    case Shape::Rect: Painter::RoundedRectOutline(r, 0, 0, outline_); break;
    case Shape::RoundedRect:
      // A corner is a quarter circle, so it takes a quarter of the segments, at least 2. The
      // radius is scaled to pixels only to choose that count; the outline stays in local units.
      Painter::RoundedRectOutline(r, cornerRadius, std::max(2, Painter::SegmentsFor(cornerRadius * pixelScale) / 4),
                                  outline_);
      break;
    case Shape::Ellipse:
      Painter::EllipseOutline(r.center(), r.size() * 0.5f,
                              Painter::SegmentsFor(0.5f * std::max(r.width, r.height) * pixelScale), outline_);
      break;
  }
}

void Image::DrawGraphic(const UiDrawContext& ctx) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  const Rect r = DrawRect(rt->rect());
  if (r.width == 0 || r.height == 0) return;
  const float amount = Clamp01(fillAmount);
  if (type == Type::Filled && amount <= 0) return;

  SDL_Texture* texture = ctx.render.textures.Get(sprite);
  const Rect uv{0, 0, 1, 1};
  Painter& painter = ctx.render.painter;
  Outline(r, ctx.toScreen.MeanScale());

  if (type == Type::Simple || amount >= 1) {
    const Affine2D& m = ctx.toScreen;
    // A copy fills an upright rectangle, so a rotated, skewed or mirrored transform, a shaped
    // outline or a missing texture goes to the polygon path below.
    if (copyWhenUpright && texture && shape == Shape::Rect && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
      const Vec2 p0 = m.Apply(r.min());
      const Rect screen(p0.x, p0.y, r.width * m.a, r.height * m.d);
      // A tinted picture is copied from a copy made in its colour once.
      const std::uint8_t tint[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
      if (tint[0] != 255 || tint[1] != 255 || tint[2] != 255 || tint[3] != 255) {
        // The tint, alpha included, is already in this copy; passing c here would apply it twice.
        painter.CopyTexture(ctx.render.textures.GetTinted(sprite, tint), screen, Color{1, 1, 1, 1});
        return;
      }
      painter.CopyTexture(texture, screen, c);
      return;
    }
    painter.DrawTexturedConvex(texture, ctx.toScreen, outline_, r, uv, c);
    return;
  }
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // Each cut keeps the points whose product with the normal is at most the limit, hence the
      // negated pair for the far origin. With x 0, width 200 and amount 0.25, origin 0 keeps x up
      // to 50 and origin 1 keeps x from 150.
      if (fillOrigin == 1)
        ClipConvex(outline_, {-1, 0}, -(r.xMax() - amount * r.width), clipped_);
      else
        ClipConvex(outline_, {1, 0}, r.x + amount * r.width, clipped_);
      painter.DrawTexturedConvex(texture, ctx.toScreen, clipped_, r, uv, c);
      break;
    case FillMethod::Vertical:
      if (fillOrigin == 1)
        ClipConvex(outline_, {0, -1}, -(r.yMax() - amount * r.height), clipped_);
      else
        ClipConvex(outline_, {0, 1}, r.y + amount * r.height, clipped_);
      painter.DrawTexturedConvex(texture, ctx.toScreen, clipped_, r, uv, c);
      break;
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
      const float start = kStart[std::clamp(fillOrigin, 0, 3)];
      // Angles grow counterclockwise, so a clockwise fill sweeps negatively: origin 2 with amount
      // 0.25 runs from 90 degrees down to 0, the top right quarter.
      const float sweep = amount * 2.0f * kPi * (fillClockwise ? -1.0f : 1.0f);
      piecePoints_.clear();
      pieceCounts_.clear();
      ClipConvexToWedge(outline_, r.center(), start, sweep, piecePoints_, pieceCounts_, scratch_);
      std::size_t at = 0;
      // The wedge can come back as several convex pieces, stored end to end in piecePoints_; `at`
      // is where the current one starts.
      for (int count : pieceCounts_) {
        painter.DrawTexturedConvex(texture, ctx.toScreen,
                                   std::span<const Vec2>(piecePoints_.data() + at, static_cast<std::size_t>(count)), r,
                                   uv, c);
        at += static_cast<std::size_t>(count);
      }
      break;
    }
  }
}

}  // namespace eng
