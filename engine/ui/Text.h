#pragma once
// A text label in DejaVu Sans (regular or bold), `fontSize` pixels, placed
// in its rectangle by `alignment`, wrapped at the rectangle's width unless
// `wrap` is off. Layout measures it the same with or without a window.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 28;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;

  Text() {
    color = Color::Rgb(50, 50, 50);
    raycastTarget = false;
  }
  Text(std::string s, int size, Color c, TextAnchor align = TextAnchor::MiddleCenter)
      : text(std::move(s)), fontSize(size), alignment(align) {
    color = c;
    raycastTarget = false;
  }

  // Unwrapped width of the widest line.
  float PreferredWidth() const override;
  // Height of the lines wrapped at the current width.
  float PreferredHeight() const override;
  // The lines as they are drawn.
  const std::vector<std::string>& Lines() const;

  void DrawGraphic(const UiDrawContext& ctx) override;
  void PrepareAhead(RenderContext& ctx) override;
  void PrepareAheadKeepingTextures() override;
  bool LayoutInputsChanged() override;

 private:
  void Refresh(float width) const;
  float LineStep() const;

  mutable std::string laidText_;
  mutable int laidSize_ = -1;
  mutable bool laidBold_ = false;
  mutable bool laidWrap_ = true;
  mutable float laidWidth_ = -1;
  mutable std::vector<std::string> lines_;
  mutable std::string measuredText_;
  mutable int measuredSize_ = -1;
  mutable bool measuredBold_ = false;
  mutable float preferredWidth_ = 0;
  // The fields as the layout last saw them.
  std::string seenText_;
  int seenSize_ = -1;
  bool seenBold_ = false;
  bool seenWrap_ = true;
  float seenLineSpacing_ = 1.0f;
};

}  // namespace eng
