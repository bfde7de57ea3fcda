#pragma once
// Base of the components that draw a scene object in the world. Renderers
// are drawn in order of sorting layer, then order in layer, then height (y),
// then creation, so characters (a higher layer or order) stand over floors.
// The world's ambient light multiplies their colour unless they opt out.
#include "engine/core/Math.h"
#include "engine/render/Geometry2D.h"
#include "engine/scene/Component.h"

namespace eng {

struct RenderContext;

class Renderer : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;
  Color color{1, 1, 1, 1};
  bool affectedByAmbient = true;

  virtual void Draw(RenderContext& ctx) = 0;

  // The object's local x–z plane mapped to the screen through the camera.
  Affine2D LocalFloorToScreen(const RenderContext& ctx) const;
  // `color` with the ambient light applied.
  Color LitColor(const RenderContext& ctx) const;
  Color LitColor(const RenderContext& ctx, Color c) const;
};

}  // namespace eng
