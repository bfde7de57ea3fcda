#pragma once
// Draws a world: the main camera's view of the renderers, then the overlays
// (world-space canvases, screen-space canvases by sort order, the joystick).
// A frame that would send the software renderer exactly what the last one
// sent is not drawn again: the picture stays as it is (see Painter).
// Without an SDL renderer (headless) it draws nothing; layout, pointer
// routing and text measuring work without it.
//
// It also keeps the world's lighting: `ambientLight` multiplies the colour of
// every world renderer (its alpha is not used). The light belongs to the
// scene: a scene load puts it back to white, so a scene that darkened it does
// not darken the next one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/scene/World.h"

struct SDL_Renderer;

namespace eng {

class GroundCache;
class OverlayDrawer;
class Renderer;
class TextCache;
class TextureCache;

class RenderSystem : public System {
 public:
  RenderSystem();
  explicit RenderSystem(SDL_Renderer* renderer);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Switches to another SDL renderer (or none); cached textures are dropped.
  void SetRenderer(SDL_Renderer* renderer);
  SDL_Renderer* renderer() const { return renderer_; }
  bool drawing() const { return renderer_ != nullptr; }

  Color ambientLight{1, 1, 1, 1};
  // Background when the world has no camera.
  Color clearColor{0, 0, 0, 1};

  // Draws one frame into the renderer (no present).
  void Render(World& world);
  // Whether a frame identical to the last one is left as it is (on the
  // software renderer); off, every frame is drawn.
  bool keepUnchangedFrames = true;
  // The screen lost its picture (a window was resized, shown again or drawn
  // over by someone else): the next frame is drawn whatever it holds.
  void ForgetLastFrame() { painter_.ForgetKeptFrame(); }

  // The world's ambient light, through its RenderSystem; setting it without
  // one does nothing, reading it gives white.
  static void SetAmbientLight(World& world, Color color);
  void BeforeSceneUnload(World&) override { ambientLight = Color{1, 1, 1, 1}; }
  static Color AmbientLight(const World& world);

  TextCache& textCache() { return *text_; }
  TextureCache& textures() { return *textures_; }
  Painter& painter() { return painter_; }
  GroundCache& ground() { return *ground_; }
  std::uint64_t framesDrawn() const { return frames_; }

 private:
  struct SortItem {
    Renderer* renderer;
    int layer;
    int order;
    float height;
    int index;
  };
  struct OverlayItem {
    OverlayDrawer* drawer;
    int order;
    int index;
  };

  SDL_Renderer* renderer_ = nullptr;
  Painter painter_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<GroundCache> ground_;
  std::vector<Renderer*> groundRun_;
  std::vector<Renderer*> scratchRenderers_;
  std::vector<OverlayDrawer*> scratchOverlays_;
  std::vector<SortItem> items_;
  std::vector<OverlayItem> overlays_;
  std::uint64_t frames_ = 0;
};

}  // namespace eng
