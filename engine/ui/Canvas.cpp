/*
 * Places, lays out and draws trees of UI rectangles. ForceUpdateCanvases fits each enabled root
 * canvas to the screen, runs the pending layout and marks the item lists stale. Collect then
 * flattens a tree into draw items with their matrix, clip and alpha, which DrawOverlay paints in
 * order through CanvasToScreen. Parts marked ReadyAhead are prepared at the first drawing or, a
 * little per frame, after drawings that showed the same items as the one before.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Verify.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ReadyAhead.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  // Rectangles that don't meet give an empty one, never a negative size: x ranges 0..10 and 20..30
  // give lo 20 and hi 10, and hi is raised to 20, so the width is 0.
  const Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
  const Vec2 hi{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
  return Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}
}  // namespace

namespace {
// Enabled canvases, so a frame's update does not search every object.
std::vector<Canvas*>& Enabled() {
  // One list shared by all worlds, which is why the update filters by world.
  static std::vector<Canvas*> canvases;
  return canvases;
}
void Forget(Canvas* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

namespace {
// What a layout pass sets on a rectangle, for the check of the dirty layout.
struct Laid {
  const RectTransform* rect;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta;
  Vec3 local;
};
// Parents come before their children in a fixed order, so two snapshots of an unchanged tree can
// be compared index by index.
void Snapshot(const RectTransform& rt, std::vector<Laid>& out) {
  out.push_back({&rt, rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.sizeDelta(), rt.transform().localPosition()});
  for (const RectTransform* c : rt.childRects()) Snapshot(*c, out);
}
// Only what was marked is laid out again: the whole of each root laid out
// afresh must then change nothing.
void VerifyDirtyLayout(Canvas& canvas) {
  std::vector<Laid> kept, fresh;
  RectTransform& root = canvas.rectTransform();
  Snapshot(root, kept);
  LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  Snapshot(root, fresh);
  VerifyKept("dirty layout", kept.size(), fresh.size(), root.gameObject().name());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const Laid& k = kept[i];
    const Laid& f = fresh[i];
    const std::string& name = k.rect->gameObject().name();
    VerifyKept("dirty layout", k.rect, f.rect, name);
    VerifyKeptBits("dirty layout", k.anchorMin, f.anchorMin, name);
    VerifyKeptBits("dirty layout", k.anchorMax, f.anchorMax, name);
    VerifyKeptBits("dirty layout", k.pivot, f.pivot, name);
    VerifyKeptBits("dirty layout", k.sizeDelta, f.sizeDelta, name);
    VerifyKeptBits("dirty layout", k.local, f.local, name);
  }
}
}  // namespace

void Canvas::ForceUpdateCanvases(World& world) {
  const std::uint64_t frame = world.time().frameCount;
  auto roots = [&world](auto&& fn) {
    // Nested canvases are left out: they belong to the tree of their root and are laid out and
    // collected with it.
    for (Canvas* c : Enabled())
      if (&c->world() == &world && !c->destroying() && c->isActiveAndEnabled() && c->isRootCanvas()) fn(*c);
  };
  // Roots get their size before the pending layout runs, so the layout works from the current one.
  // The frame stamp lets the first canvas drawn in a frame update them all and the others skip it.
  roots([frame](Canvas& c) {
    c.PlaceRoot();
    c.itemsStale_ = true;
    c.updatedFrame_ = frame;
  });
  LayoutRebuilder::RebuildPending(world);
  if constexpr (kVerifyCaches) roots([](Canvas& c) { VerifyDirtyLayout(c); });
}

Canvas::~Canvas() { Forget(this); }

void Canvas::OnEnable() {
  // Removed first, so a canvas is listed only once however often it is enabled.
  Forget(this);
  Enabled().push_back(this);
  itemsStale_ = true;
  if (RectTransform* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Canvas::OnDisable() { Forget(this); }

void Canvas::OnDestroy() { Forget(this); }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Canvas::rectTransform() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = &gameObject().AddComponent<RectTransform>();
  return *rt;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Affine2D Canvas::CanvasToScreen() const {
  // Canvas coordinates have their origin in the middle, so (0, 0) has to land on the centre of the
  // screen.
  if (renderMode == RenderMode::ScreenSpaceOverlay)
    return Affine2D::Translation({0.5f * Screen::kWidth, 0.5f * Screen::kHeight});
  const Camera* cam = Camera::main(world());
  // Without a camera, zero scale collapses everything to one point far off the screen.
  if (!cam) return {0, 0, 0, 0, -1e6f, -1e6f};
  // Drawn with whatever carries it (a crewmate's kill canvas, its crewmate).
  const Transform& t = transform();
  const MotionBlend::Carry carry = DrawnCarry(t);
  if (faceCamera) {
    const Vec3 s = cam->WorldToScreenPoint(carry.Apply(t.position()));
    // The x scale serves both axes: a scale of 0.01 at 100 pixels per unit draws one canvas unit
    // as one pixel.
    const float k = t.lossyScale().x * cam->PixelsPerUnit();
    return {k, 0, 0, k, s.x, s.y};
  }
  // Lying in the world: canvas x and y follow the object's axes, seen from above.
  const Vec3 o = carry.Apply(t.TransformPoint({0, 0, 0}));
  // The difference of two transformed points is the world step for one canvas unit, with rotation
  // and scale included.
  const Vec3 x = carry.Apply(t.TransformPoint({1, 0, 0})) - o;
  const Vec3 y = carry.Apply(t.TransformPoint({0, 1, 0})) - o;
  return cam->FloorToScreen() * Affine2D::FromAxes({x.x, x.z}, {y.x, y.z}, {o.x, o.z});
}

bool Canvas::onScreen() const {
  return renderMode == RenderMode::ScreenSpaceOverlay || Camera::main(world()) != nullptr;
}

int Canvas::OverlayOrder() const {
  // World-space canvases are part of the scene picture, under every overlay.
  if (renderMode == RenderMode::WorldSpace) return INT_MIN / 2;
  // Sorting order counts only among overlays; a world-space canvas has already returned above.
  return sortingOrder;
}

void Canvas::PlaceRoot() {
  if (renderMode != RenderMode::ScreenSpaceOverlay) return;
  RectTransform& root = rectTransform();
  Transform& t = transform();
  t.SetPosition({0.5f * Screen::kWidth, 0.5f * Screen::kHeight, 0});
  t.SetRotation(Quat::Identity());
  // Under a parent, the canvas keeps its own local scale.
  if (t.parent() == nullptr) t.SetLocalScale({1, 1, 1});
  // Full screen size around a centred pivot, matching the origin CanvasToScreen assumes for
  // overlays.
  root.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, root.anchoredPosition(),
             {static_cast<float>(Screen::kWidth), static_cast<float>(Screen::kHeight)});
}

void Canvas::Rebuild() {
  // The order matters: layout needs the root's size, and collecting stores matrices that layout
  // may still change.
  PlaceRoot();
  LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
  CollectAll();
}

const std::vector<Canvas::Item>& Canvas::items() const {
  // Collected on demand, so several layout updates before the next reading cost one walk.
  if (itemsStale_) CollectAll();
  return items_;
}

void Canvas::CollectAll() const {
  const RectTransform::Pass pass;
  items_.clear();
  itemsStale_ = false;
  if (const RectTransform* root = GetComponent<RectTransform>())
    Collect(*root, Affine2D::Identity(), Rect{}, false, 1.0f, true);
}

void Canvas::Collect(const RectTransform& rt, const Affine2D& toCanvas, const Rect& clip, bool clipped, float alpha,
                     bool blocks) const {
  // A rectangle's own graphics go in before its children's, and the list is drawn front to back of
  // the vector, so children cover their parent and later siblings cover earlier ones.
  const RectTransform::Parts& parts = rt.parts();
  if (const CanvasGroup* g = parts.canvasGroup; g && g->enabled()) {
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25. Once a
    // group stops blocking raycasts, nothing below can turn it on again.
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
  }
  Rect myClip = clip;
  bool myClipped = clipped;
  if (const RectMask2D* m = parts.mask; m && m->enabled()) {
    // A mask clips by the upright rectangle around it, even when it is turned. Nested masks only
    // narrow the clip, and the mask's own graphics are clipped too.
    const Rect bounds = toCanvas.Bounds(rt.rect());
    myClip = clipped ? Intersect(clip, bounds) : bounds;
    myClipped = true;
  }
  for (Graphic* g : parts.graphics)
    if (g->enabled()) items_.push_back({g, toCanvas, myClip, myClipped, alpha, blocks && g->raycastTarget});
  for (RectTransform* crt : rt.childRects()) {
    const GameObject& co = crt->gameObject();
    // Skips the whole branch below, not just this object.
    if (!co.activeInHierarchy() || co.destroying()) continue;
    Collect(*crt, toCanvas * LocalAffine2D(crt->transform()), myClip, myClipped, alpha, blocks);
  }
}

void Canvas::PrepareGraphics(RenderContext& ctx) {
  // Set before the work, so this pass runs once in the canvas's life.
  prepared_ = true;
  std::vector<ReadyAhead*> marked;
  gameObject().GetComponentsInChildren<ReadyAhead>(marked, true);
  std::vector<Graphic*> graphics;
  for (ReadyAhead* m : marked) {
    if (!m->atFirstDrawing) continue;
    // A piece returns true when it is finished, so each is called until then and the drawing waits
    // for it.
    for (const auto& piece : m->pieces)
      while (piece && !piece()) {
      }
    graphics.clear();
    m->gameObject().GetComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics)
      if (!g->destroying()) g->PrepareAhead(ctx);
  }
}

void Canvas::DrawOverlay(RenderContext& ctx) {
  // A nested canvas has its graphics in its root's items; drawing it here as well would paint them
  // twice.
  if (!isRootCanvas() || !onScreen()) return;
  if (updatedFrame_ != world().time().frameCount) ForceUpdateCanvases(world());
  const Affine2D toScreen = CanvasToScreen();
  bool clipOn = false;
  Rect lastClip;
  // A running hash of the item count and the graphics in order, compared with the last drawing to
  // tell whether the same items are shown.
  std::uintptr_t drawn = items().size();
  for (const Item& it : items()) {
    drawn = drawn * 31 + reinterpret_cast<std::uintptr_t>(it.graphic);
    if (it.clipped) {
      const Rect screenClip = toScreen.Bounds(it.clip);
      // Neighbouring items under the same clip share one painter call.
      if (!clipOn || !(screenClip == lastClip)) {
        ctx.painter.SetClip(&screenClip);
        lastClip = screenClip;
        clipOn = true;
      }
    } else if (clipOn) {
      ctx.painter.SetClip(nullptr);
      clipOn = false;
    }
    it.graphic->DrawGraphic(UiDrawContext{ctx, toScreen * it.toCanvas, it.alpha});
  }
  // The painter is shared, so the clip must not carry over to whatever is drawn next.
  if (clipOn) ctx.painter.SetClip(nullptr);
  // The first drawing prepares what is marked for it, an unchanged one spends spare time on the
  // rest, and one whose items changed does neither.
  const bool quiet = prepared_ && drawn == drawnItems_;
  drawnItems_ = drawn;
  if (!prepared_) {
    PrepareGraphics(ctx);
  } else if (quiet) {
    ReadySome();
  }
}

void Canvas::ReadySome() {
  // Nothing to do without spare time or once the list is used up; the reset at the end leaves an
  // empty list that still counts as listed, so it is not built again.
  if (!(spareReadying > 0) || (pendingListed_ && next_ >= pending_.size())) return;
  if (!pendingListed_) {
    pendingListed_ = true;
    std::vector<ReadyAhead*> marked;
    gameObject().GetComponentsInChildren<ReadyAhead>(marked, true);
    // Parts with the same turn stay in the order they were found.
    std::stable_sort(marked.begin(), marked.end(),
                     [](const ReadyAhead* a, const ReadyAhead* b) { return a->turn < b->turn; });
    for (ReadyAhead* m : marked)
      if (!m->atFirstDrawing) pending_.push_back(Pending{Ref<ReadyAhead>(*m), 0, {}, 0, false});
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  std::vector<Graphic*> below;
  // The position in the list, the piece and the graphic are all kept between calls, so the work
  // resumes where the last frame stopped.
  while (next_ < pending_.size()) {
    Pending& p = pending_[next_];
    ReadyAhead* part = p.part.Get();
    if (!part || part->destroying()) {
      ++next_;
      continue;
    }
    if (p.piece < part->pieces.size()) {
      const auto& piece = part->pieces[p.piece];
      // A piece that returns false stays current and is called again; an empty one is passed over.
      if (!piece || piece()) ++p.piece;
    } else {
      if (!p.listed) {
        // Listed only after the part's pieces are done, so graphics they created are included.
        p.listed = true;
        below.clear();
        part->gameObject().GetComponentsInChildren<Graphic>(below, true);
        for (Graphic* g : below) p.graphics.emplace_back(*g);
      }
      if (p.graphic >= p.graphics.size()) {
        ++next_;
        continue;
      }
      // Advances before the check, so a graphic destroyed since the listing is simply passed.
      Graphic* g = p.graphics[p.graphic++].Get();
      if (!g || g->destroying()) continue;
      g->PrepareAheadKeepingTextures();
    }
    // Stops when the next piece, costing what the last one did, would
    // overrun the time: the drawing ends near its budget, not a piece past it.
    const Clock::time_point now = Clock::now();
    // With a budget of 4 ms, 3 ms spent and a last step of 2 ms, the sum is 5 ms and it stops. The
    // check follows the work, so even a tiny budget gets one step done per call.
    if (std::chrono::duration<double>(now - start + (now - last)).count() >= spareReadying) return;
    last = now;
  }
  pending_ = {};
  next_ = 0;
}

}  // namespace eng
