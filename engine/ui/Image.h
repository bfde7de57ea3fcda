#pragma once
// A picture filling its rectangle: a sprite tinted by `color`, or a plain
// colour without one. The outline can be rounded or elliptic. A Filled image
// shows only `fillAmount` (0..1) of itself, cut horizontally, vertically or
// radially (a clock sweep from the origin side).
#include <vector>

#include "engine/render/PolygonClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  enum class Shape { Rect, RoundedRect, Ellipse };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  Shape shape = Shape::Rect;
  float cornerRadius = 12;  // for RoundedRect, in canvas units
  // A whole picture upright on the screen is drawn as a scaled copy, which the
  // software renderer does several times faster than textured triangles
  // (sampled to the nearest pixel).
  bool copyWhenUpright = false;

  Image() = default;
  explicit Image(Color c) { color = c; }
  Image(Sprite s, Color c = {1, 1, 1, 1}) : sprite(s) { color = c; }

  void DrawGraphic(const UiDrawContext& ctx) override;
  void PrepareAhead(RenderContext& ctx) override;
  void PrepareAheadKeepingTextures() override;
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  bool LayoutInputsChanged() override;

 private:
  Rect DrawRect(const Rect& r) const;
  void Outline(const Rect& r, float pixelScale);

  std::vector<Vec2> outline_;
  std::vector<Vec2> clipped_;
  std::vector<Vec2> piecePoints_;
  std::vector<int> pieceCounts_;
  ClipScratch scratch_;
  float seenWidth_ = -1;  // the preferred size the layout last saw
  float seenHeight_ = -1;
};

}  // namespace eng
