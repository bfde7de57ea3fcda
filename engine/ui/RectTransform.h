#pragma once
// The rectangle of a UI element, relative to its parent's rectangle.
//
// Coordinates follow the screen: x right, y up, in canvas units (logical
// pixels for a screen-space canvas). Anchors and pivot are fractions of the
// parent's and of the own rectangle, (0, 0) at the bottom-left. The element's
// size is the anchored span of the parent plus sizeDelta; its pivot sits at
// anchoredPosition from the anchor reference point.
//
// The object's Transform holds the resulting local position (the pivot,
// relative to the parent's pivot), so transform().position() of an element on
// a screen-space canvas is its pivot in screen pixels, and moving the
// Transform directly (a tween, a button following a character) is honoured:
// the anchored position is read back from it.
//
// Every change that can move another rectangle marks the layout for the next
// canvas update (see LayoutRebuilder): the setters below when a value really
// changes, a Transform moved under a layout group, a parent or children
// changing, the element shown or hidden.
//
// What the UI keeps across frames, what makes it work the value out again,
// and what keeping it saved in the counted headless frame of level 30
// (callgrind, 3000 frames, 91.1k instructions a frame; "saved": how much the
// frame grew with that value worked out every time). In a build with
// STOWAWAY_VERIFY_CACHES each is held to the value worked out afresh, under
// the name in quotes.
//
//  kept value                       | worked out again when                     | saved
//  ---------------------------------+-------------------------------------------+----------------
//  a rectangle (keptRect_, "UI      | its own or an ancestor's size, anchors or | 2.1k (2.3 %)
//  rectangle")                      | pivot changed (ForgetKeptRects); the      |
//                                   | world's rectChanges moved on: a new       |
//                                   | parent, a rectangle shown, hidden, coming |
//                                   | or going                                  |
//  a rectangle's parts (parts_,     | the object's componentChanges moved on    | the component
//  "UI rectangle's parts")          |                                           | search of every
//                                   |                                           | layout pass
//  the dirty layout (LayoutRebuilder| nothing is kept: a change marks its root  | see the benchmark
//  lays out only marked roots,      | for the next canvas update                | ...LaidOutWhole
//  "dirty layout")                  |                                           |
//  the child rectangles             | checked against the children every call   | (no invalidation)
//  (childRects)                     |                                           |
//  a canvas's list of what it draws | every canvas update                       | (no invalidation)
//  (Canvas::items)                  |                                           |
//  components and systems found by  | a component added or going; a system      | 4.0k (4.4 %) the
//  type (GameObject::GetComponent,  | joining or leaving                        | systems
//  World::GetSystem, "component /   |                                           |
//  system found by type")           |                                           |
//
// Measured and no longer kept (each under 2 %): the root canvas's placement
// (0.6k), a rectangle's parent rectangle (1.0k), parts and children kept for
// one pass (0.0k), a layout root without groups only placed (0.3k), and in
// the scene the kept world position of a transform (1.0k).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

class RectTransform : public Component, private TransformWatcher {
 public:
  RectTransform() = default;
  ~RectTransform() override;
  RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  // All five at once.
  void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);
  // Fills the parent, inset by the given margins.
  void Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);

  // Corners relative to the anchors (bottom-left and top-right).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // The rectangle in local space: (x, y) is its bottom-left corner relative
  // to the pivot.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Makes the size along axis (0 horizontal, 1 vertical) exactly `size`
  // with the current anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetSize(Vec2 size);

  RectTransform* parentRect() const;
  // The root canvas the element belongs to (nullptr when none).
  Canvas* canvas() const;
  // Local space to the root canvas's space, through every transform between.
  Affine2D LocalToCanvas() const;
  // Local space to screen pixels (identity-like nonsense without a canvas).
  Affine2D LocalToScreen() const;
  Rect ScreenRect() const;
  Vec2 ScreenCenter() const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // A screen point in local coordinates.
  Vec2 ScreenToLocal(Vec2 screen) const;

  // Writes the anchored position into the Transform with the parent's
  // current rectangle (the canvas update does it for every element).
  void ApplyPosition();

  // The UI parts on this object, found once and found again only when the
  // object's components change: layout and drawing passes run every frame and
  // must not search every component each time. Entries are live and not
  // being destroyed; whether they are enabled is the caller's to check.
  struct Parts {
    LayoutElement* layoutElement = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    RectMask2D* mask = nullptr;
    Canvas* canvas = nullptr;
    std::vector<Graphic*> graphics;
    bool operator==(const Parts& o) const;
  };
  const Parts& parts() const;
  // The RectTransforms of the child objects, in sibling order (active or not).
  const std::vector<RectTransform*>& childRects() const;

  // A layout pass (a rebuild and the listing of a canvas): while one is
  // open, the changes it makes mark nothing for the next canvas update.
  // Passes nest.
  class Pass {
   public:
    Pass();
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
  };
  static bool InPass();

  // Marked for the next canvas update as a layout root (see LayoutRebuilder).
  bool layoutQueued() const { return layoutQueued_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class LayoutRebuilder;
  void TransformChanged(Change change) override;
  void SizeChanged();
  Vec2 AnchorReference() const;
  Vec2 ParentSize() const;
  void SyncFromTransform() const;
  // ApplyPosition for the setters that have just synced from the Transform.
  void PutPosition();

  void FindParts(Parts& out) const;
  Rect FreshRect() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  // Forgets every kept rectangle of the world (a parent, or a rectangle
  // coming or going).
  void RectsChanged() const;
  // Forgets the kept rectangles of this one and all below it (its size,
  // anchors or pivot changed; nothing else reads them).
  void ForgetKeptRects() const;

  mutable Vec2 anchoredPosition_{0, 0};
  // The kept rectangle, as of the world's count of rectangle changes.
  mutable Rect keptRect_;
  mutable std::uint64_t keptRectStamp_ = 0;
  mutable Vec2 lastLocal_{0, 0};
  mutable bool synced_ = false;
  bool applying_ = false;  // our own write into the Transform
  bool layoutQueued_ = false;
  bool watching_ = false;

  // The parts, as of the object's count of component changes
  // (GameObject::componentChanges): while it stands they still are.
  mutable std::uint32_t partsChanges_ = 0;
  mutable bool partsKept_ = false;
  mutable Parts parts_;
  mutable std::vector<const Transform*> childKey_;
  mutable std::vector<Ref<RectTransform>> childRefs_;
  mutable std::vector<RectTransform*> children_;
};

// The 2D part of a transform's local pose: translation, rotation about z and scale.
Affine2D LocalAffine2D(const Transform& t);

}  // namespace eng
