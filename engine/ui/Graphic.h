#pragma once
// Base of the UI elements that draw something in their rectangle (images and
// texts). A graphic with raycastTarget set is what pointers hit.
#include "engine/core/Math.h"
#include "engine/render/Geometry2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutSource.h"

namespace eng {

class RectTransform;
struct RenderContext;

struct UiDrawContext {
  RenderContext& render;
  Affine2D toScreen;  // the graphic's local space to screen pixels
  float alpha;        // product of the canvas groups above
};

class Graphic : public Component, public LayoutSource {
 public:
  ~Graphic() override;
  void OnEnable() override;
  void OnDisable() override;
  // A layout read this graphic's preferred size: from now on the canvas
  // update asks whether the fields behind it changed.
  void NoteLayoutUse();
  bool LayoutInputsChanged() override { return false; }
  Component& layoutComponent() override { return *this; }

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform* rectTransform() const;

  // Set by a button or slider's colour transition; multiplies `color`.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color DrawColor(const UiDrawContext& ctx) const;

  virtual void DrawGraphic(const UiDrawContext& ctx) = 0;
  // Whether a point in local space hits this graphic.
  virtual bool HitTest(Vec2 local) const;
  // Layout input; negative means "no opinion".
  virtual float PreferredWidth() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  // Does ahead the costly part of a first drawing (making a picture's pixels
  // and texture, loading and measuring a text's glyphs), so a hidden graphic
  // that is shown later does not stall the frame that shows it.
  virtual void PrepareAhead(RenderContext&) {}
  // The same without making textures, for a frame whose drawing is kept:
  // a texture made in a frame has it drawn whole.
  virtual void PrepareAheadKeepingTextures() {}

 private:
  mutable Ref<RectTransform> rect_;
  Color tint_{1, 1, 1, 1};
};

}  // namespace eng
