#pragma once
// The root of a UI tree. A screen-space canvas covers the logical screen
// (its rectangle is 720 x 1280, its pivot at the screen centre, drawn over the
// world in order of sortingOrder). A world-space canvas hangs at its object's
// position: with faceCamera (the default) it is drawn upright on screen at
// the projection of that position, scaled by the object's scale in world
// units per canvas unit, whatever the object's rotation.
//
// Each canvas update lays out what changed since the last one (see
// LayoutRebuilder) and writes the new positions into the Transforms. The list
// of graphics in drawing order, which drawing and pointer hits use, is made
// again on first use after an update: a frame that neither draws nor routes a
// pointer does not make it.
#include <cstdint>
#include <vector>

#include "engine/render/Geometry2D.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/scene/Handle.h"

namespace eng {

class Graphic;
class ReadyAhead;
class RectTransform;

class Canvas : public OverlayDrawer {
 public:
  enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool faceCamera = true;

  Canvas() = default;
  explicit Canvas(RenderMode mode, int order = 0) : renderMode(mode), sortingOrder(order) {}

  // Brings the layout of every active root canvas of the world up to date
  // now; their item lists follow on first use.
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
  // Lays out this canvas's whole tree, changed or not, and lists its items.
  void Rebuild();
  // Listed again when an update came since the last listing.
  const std::vector<Item>& items() const;

  ~Canvas() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  int OverlayOrder() const override;
  void DrawOverlay(RenderContext& ctx) override;
  // Prepares the graphics below each ReadyAhead of this canvas's tree marked
  // for the first drawing, hidden ones included (see Graphic::PrepareAhead).
  // The first drawing of a root canvas does it, so a screen shown on a tap
  // later does not stall that frame.
  void PrepareGraphics(RenderContext& ctx);

  // Seconds each later drawing may spend readying the parts marked for spare
  // time (a piece or a graphic at a time, at least one), when the
  // drawing before showed the same items: a drawing in which a screen showed
  // or hid has work enough of its own. Zero readies nothing.
  double spareReadying = 0.002;
  // Whether parts marked for spare time are still waiting to be readied.
  bool readyingLeft() const { return !pendingListed_ || next_ < pending_.size(); }

 private:
  // The screen-space root covers the screen.
  void PlaceRoot();
  void CollectAll() const;
  void Collect(const RectTransform& rt, const Affine2D& toCanvas, const Rect& clip, bool clipped, float alpha,
               bool blocks) const;

  // Readies pending parts in this drawing's spare time.
  void ReadySome();

  struct Pending {
    Ref<ReadyAhead> part;
    std::size_t piece = 0;
    std::vector<Ref<Graphic>> graphics;
    std::size_t graphic = 0;
    bool listed = false;
  };
  std::vector<Pending> pending_;
  std::size_t next_ = 0;
  bool pendingListed_ = false;
  std::uintptr_t drawnItems_ = 0;  // what the last drawing showed, in short

  mutable std::vector<Item> items_;
  mutable bool itemsStale_ = true;
  bool prepared_ = false;
  std::uint64_t updatedFrame_ = ~0ull;
};

}  // namespace eng
