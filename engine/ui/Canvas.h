#pragma once
// The root of a UI tree. A screen-space canvas covers the logical screen
// (its rectangle is 720 x 1280, its pivot at the screen centre, drawn over the
// world in order of sortingOrder). A world-space canvas hangs at its object's
// position: with faceCamera (the default) it is drawn upright on screen at
// the projection of that position, scaled by the object's scale in world
// units per canvas unit, whatever the object's rotation.
//
// Each canvas update lays out the tree (layout groups and fitters), writes
// every element's position into its Transform and lists the graphics in
// drawing order; drawing and pointer hits use that list.
#include <cstdint>
#include <vector>

#include "engine/render/Geometry2D.h"
#include "engine/render/OverlayDrawer.h"

namespace eng {

class Graphic;
class RectTransform;

class Canvas : public OverlayDrawer {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool faceCamera = true;

  Canvas() = default;
  explicit Canvas(RenderMode mode, int order = 0) : renderMode(mode), sortingOrder(order) {}

  // Lays out and lists every active root canvas of the world now.
  static void ForceUpdateCanvases(World& world);

  // A canvas inside another canvas only groups; the outer one draws it.
  bool isRootCanvas() const;
  RectTransform& rectTransform();
  // Canvas space (relative to the root's pivot) to screen pixels. A
  // world-space canvas without a main camera maps everything off-screen.
  Affine2D CanvasToScreen() const;
  bool onScreen() const;

  struct Item {
    Graphic* graphic;
    Affine2D toCanvas;
    Rect clip;  // in canvas space
    bool clipped;
    float alpha;
    bool raycast;  // a raycast target not hidden by a canvas group
  };
  // Lays out this canvas's tree and rebuilds its item list.
  void Rebuild();
  const std::vector<Item>& items() const { return items_; }
  std::uint64_t rebuiltFrame() const { return rebuiltFrame_; }

  ~Canvas() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  int OverlayOrder() const override;
  void DrawOverlay(RenderContext& ctx) override;

 private:
  void Collect(RectTransform& rt, const Affine2D& toCanvas, const Rect& clip, bool clipped, float alpha, bool blocks);

  std::vector<Item> items_;
  std::uint64_t rebuiltFrame_ = ~0ull;
};

}  // namespace eng
