#pragma once
// Clips the drawing and the pointer hits of everything below to this
// element's rectangle (axis-aligned on screen).
#include "engine/scene/Component.h"

namespace eng {

class RectMask2D : public Component {};

}  // namespace eng
