#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Text::LayoutInputsChanged() {
  if (seenSize_ == fontSize && seenBold_ == bold && seenWrap_ == wrap && seenLineSpacing_ == lineSpacing &&
      seenText_ == text)
    return false;
  seenText_ = text;
  seenSize_ = fontSize;
  seenBold_ = bold;
  seenWrap_ = wrap;
  seenLineSpacing_ = lineSpacing;
  return true;
}

float Text::LineStep() const { return Fonts::LineHeight(fontSize, bold) * lineSpacing; }

void Text::Refresh(float width) const {
  if (laidSize_ == fontSize && laidBold_ == bold && laidWrap_ == wrap && laidWidth_ == width && laidText_ == text)
    return;
  laidText_ = text;
  laidSize_ = fontSize;
  laidBold_ = bold;
  laidWrap_ = wrap;
  laidWidth_ = width;
  Fonts::Wrap(text, fontSize, bold, wrap ? std::max(width, 1.0f) : 0.0f, lines_);
}

const std::vector<std::string>& Text::Lines() const {
  const RectTransform* rt = rectTransform();
  Refresh(rt ? rt->rect().width : 0.0f);
  return lines_;
}

float Text::PreferredWidth() const {
  if (measuredSize_ != fontSize || measuredBold_ != bold || measuredText_ != text) {
    measuredText_ = text;
    measuredSize_ = fontSize;
    measuredBold_ = bold;
    std::vector<std::string> lines;
    Fonts::Wrap(text, fontSize, bold, 0, lines);
    preferredWidth_ = 0;
    for (const std::string& l : lines) preferredWidth_ = std::max(preferredWidth_, Fonts::Measure(l, fontSize, bold).x);
  }
  return preferredWidth_;
}

void Text::PrepareAhead(RenderContext&) { PrepareAheadKeepingTextures(); }

void Text::PrepareAheadKeepingTextures() {
  // The unwrapped lines are measured (the font of that size opened, its
  // glyphs loaded, the sizes remembered); the lines as wrapped at the current
  // width follow. Rasterising is cheap and left to the first drawing.
  if (text.empty()) return;
  PreferredWidth();
  for (const std::string& line : Lines()) Fonts::Measure(line, fontSize, bold);
}

float Text::PreferredHeight() const {
  if (text.empty()) return 0;
  return static_cast<float>(Lines().size()) * LineStep();
}

void Text::DrawGraphic(const UiDrawContext& ctx) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  const Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  const Rect r = rt->rect();
  Refresh(r.width);
  const float step = LineStep();
  const float total = static_cast<float>(lines_.size()) * step;
  const float hFrac = HorizontalFraction(alignment);
  const float vFrac = VerticalFractionFromTop(alignment);
  // Top of the first line: the block sits at the top, middle or bottom of the rectangle.
  float top = r.yMax() - (r.height - total) * vFrac;
  // Crisp glyphs: an unrotated, unscaled text snaps to whole screen pixels.
  const bool snap =
      ctx.toScreen.AxisAligned() && std::fabs(ctx.toScreen.a - 1) < 1e-4f && std::fabs(ctx.toScreen.d - 1) < 1e-4f;
  for (const std::string& line : lines_) {
    const TextCache::Line& tex = ctx.render.text.Get(line, fontSize, bold);
    if (tex.texture) {
      const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
      const float x = r.x + (r.width - w) * hFrac;
      // Centre the glyph box on the line step.
      const float y = top - 0.5f * (step - h) - h;
      if (snap) {
        const Vec2 s = ctx.toScreen.Apply({x, y});
        ctx.render.painter.CopyTexture(tex.texture, {std::round(s.x), std::round(s.y) + h}, tex.width, tex.height, c);
      } else {
        ctx.render.painter.DrawTexture(tex.texture, ctx.toScreen, {x, y, w, h}, {0, 0, 1, 1}, c);
      }
    }
    top -= step;
  }
}

}  // namespace eng
