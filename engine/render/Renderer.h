#pragma once
// Base of the components that draw a scene object in the world. Renderers
// are drawn in order of sorting layer, then order in layer, then height (y),
// then creation, so characters (a higher layer or order) stand over floors.
// The world's ambient light multiplies their colour unless they opt out.
#include <cstdint>
#include <vector>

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
  // A promise that the renderer rarely changes (a floor). Static renderers
  // drawn before every other one are drawn once into a cached picture of the
  // ground and copied each frame; any change to them draws it again.
  bool isStatic = false;

  virtual void Draw(RenderContext& ctx) = 0;
  // Appends everything the look depends on besides the object's pose, for
  // the cached ground to notice a change; false for renderers it cannot keep.
  virtual bool AppendLook(std::vector<std::uint64_t>& out) const;

  // The object's local x–z plane mapped to the world's floor plane, at its
  // physics pose and at its drawn pose (see MotionBlend).
  Affine2D LocalFloor() const;
  Affine2D DrawnFloor() const;

  // The object's local x–z plane mapped to the screen through the camera,
  // as it is drawn.
  Affine2D LocalFloorToScreen(const RenderContext& ctx) const;
  // `color` with the ambient light applied.
  Color LitColor(const RenderContext& ctx) const;
  Color LitColor(const RenderContext& ctx, Color c) const;
};

}  // namespace eng
