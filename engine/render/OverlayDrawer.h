#pragma once
// Components that draw over the world after it (canvases, the joystick),
// lowest OverlayOrder first.
#include "engine/scene/Component.h"

namespace eng {

struct RenderContext;

class OverlayDrawer : public Component {
 public:
  virtual int OverlayOrder() const = 0;
  virtual void DrawOverlay(RenderContext& ctx) = 0;
};

}  // namespace eng
