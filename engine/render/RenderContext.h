#pragma once
// What a renderer component gets when it is asked to draw.
#include "engine/core/Math.h"
#include "engine/render/Geometry2D.h"

namespace eng {

class Camera;
class Painter;
class TextCache;
class TextureCache;
class World;

struct RenderContext {
  Painter& painter;
  TextureCache& textures;
  TextCache& text;
  World& world;
  const Camera* camera;    // nullptr when the world has no enabled camera
  Affine2D floorToScreen;  // world (x, z) to screen pixels
  Color ambient;           // multiplies world renderers' colours (alpha unused)
};

}  // namespace eng
