/*
 * Works out a UI element's rectangle from its parent's size and its own anchors, pivot and size
 * delta, and keeps the anchored position and the Transform's local position in step both ways.
 * SyncFromTransform takes over a move made on the Transform from outside; PutPosition writes the
 * other way and remembers what it wrote, so that its own write is not mistaken for such a move.
 * Setters then drop the kept rectangles their change affects and mark the layout. Rectangles,
 * parts and child lists are filled in on demand by const getters that write mutable members.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Verify.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"

namespace eng {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

// Rotates the scaled x and y axes and drops their z. With scale 2 and a quarter turn about z, the
// axes become (0, 2) and (-2, 0).
Affine2D LocalAffine2D(const Transform& t) {
  const Quat q = t.localRotation();
  const Vec3 s = t.localScale();
  const Vec3 p = t.localPosition();
  const Vec3 ex = q * Vec3{s.x, 0, 0};
  const Vec3 ey = q * Vec3{0, s.y, 0};
  return Affine2D::FromAxes({ex.x, ex.y}, {ey.x, ey.y}, {p.x, p.y});
}

RectTransform::RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta)
    : anchorMin_(anchorMin),
      anchorMax_(anchorMax),
      pivot_(pivot),
      sizeDelta_(sizeDelta),
      anchoredPosition_(anchoredPosition) {}

namespace {
// How many passes are open: 0 when none.
int gPassDepth = 0;
}  // namespace

RectTransform::Pass::Pass() { ++gPassDepth; }

RectTransform::Pass::~Pass() { --gPassDepth; }

void RectTransform::RectsChanged() const { world().rectChanges().Bump(); }

bool RectTransform::InPass() { return gPassDepth > 0; }

RectTransform::~RectTransform() {
  // Another watcher may have taken the place since, so only our own registration is removed.
  if (watching_ && transform().watcher() == this) transform().SetWatcher(nullptr);
}

void RectTransform::OnEnable() {
  RectsChanged();
  // The registration outlasts OnDisable, so changes to the Transform are still reported while the
  // element is hidden.
  transform().SetWatcher(this);
  watching_ = true;
  LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() {
  RectsChanged();
  // Gone from its parent's arrangement; its own subtree is marked when it shows again.
  if (RectTransform* p = parentRect()) LayoutRebuilder::MarkLayoutForRebuild(*p);
}

void RectTransform::TransformChanged(Change change) {
  // PutPosition is writing: the setter or layout that called it does its own marking.
  if (applying_) return;
  // A plain move leaves the kept rectangles valid, because rect() is relative to the element's own
  // pivot and does not depend on where that pivot is.
  if (change != Change::Moved) RectsChanged();
  if (change == Change::Moved)
    LayoutRebuilder::MarkMoved(*this);
  else
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::SizeChanged() {
  // Only this rectangle and those below it are worked out from its size,
  // anchors and pivot: the rest of the screen keeps its rectangles.
  ForgetKeptRects();
  LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::ForgetKeptRects() const {
  // Stamp 0 means nothing is kept, which relies on the world's count of changes never being 0 when
  // rect() compares against it.
  keptRectStamp_ = 0;
  for (const RectTransform* child : childRects()) child->ForgetKeptRects();
}

// Only the direct parent counts: below a plain object this is nullptr, and the element is then
// sized and placed as if its parent had no size.
RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::Parts::operator==(const Parts& o) const {
  return layoutElement == o.layoutElement && layoutGroup == o.layoutGroup && fitter == o.fitter &&
         canvasGroup == o.canvasGroup && mask == o.mask && canvas == o.canvas && graphics == o.graphics;
}

// Graphics are all collected in component order, while of each other kind the first one found
// wins. A component is filed under the first type that matches, so the order of the casts matters.
void RectTransform::FindParts(Parts& out) const {
  out = {};
  for (const auto& owned : gameObject().components()) {
    Component* c = owned.get();
    if (c == this || c->destroying()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      out.graphics.push_back(g);
    } else if (auto* le = dynamic_cast<LayoutElement*>(c)) {
      if (!out.layoutElement) out.layoutElement = le;
    } else if (auto* lg = dynamic_cast<LayoutGroup*>(c)) {
      if (!out.layoutGroup) out.layoutGroup = lg;
    } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
      if (!out.fitter) out.fitter = f;
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
      if (!out.canvasGroup) out.canvasGroup = cg;
    } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
      if (!out.mask) out.mask = m;
    } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
      if (!out.canvas) out.canvas = cv;
    }
  }
}

const RectTransform::Parts& RectTransform::parts() const {
  const std::uint32_t changes = gameObject().componentChanges();
  if (partsKept_ && changes == partsChanges_) {
    if constexpr (kVerifyCaches) {
      Parts fresh;
      FindParts(fresh);
      VerifyKept("UI rectangle's parts", parts_, fresh, gameObject().name());
    }
    return parts_;
  }
  FindParts(parts_);
  partsChanges_ = changes;
  partsKept_ = true;
  return parts_;
}

const std::vector<RectTransform*>& RectTransform::childRects() const {
  // Checked against the children every time: nothing to invalidate.
  const auto& kids = transform().children();
  // The stored keys are bare addresses, which a new child could reuse after an old one is gone;
  // the Ref check below catches that, as the old child's rectangle is no longer alive.
  bool same = kids.size() == childKey_.size();
  for (std::size_t i = 0; same && i < kids.size(); ++i) {
    if (kids[i] != childKey_[i]) same = false;
    // A missing rectangle is looked for again; a found one must still be alive.
    else if (!childRefs_[i] || childRefs_[i]->destroying())
      same = false;
  }
  if (same) return children_;
  childKey_.assign(kids.begin(), kids.end());
  childRefs_.clear();
  children_.clear();
  for (const Transform* k : kids) {
    RectTransform* rt = k->gameObject().GetComponent<RectTransform>();
    childRefs_.emplace_back(rt);
    if (rt) children_.push_back(rt);
  }
  // The list is a member refilled in place, so a reference held from an earlier call changes with
  // it.
  return children_;
}

Vec2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->rect().size() : Vec2{};
}

// For a parent of 200 x 100, anchors (0, 0) to (1, 0.5), sizeDelta (-20, 10) and pivot (0.5, 0),
// the size is (200 - 20, 50 + 10) = (180, 60) and the left edge lies at -90. Asking for the
// parent's size goes up through its rect(), which keeps the ancestors' rectangles on the way.
Rect RectTransform::FreshRect() const {
  const Vec2 ps = ParentSize();
  const Vec2 s = Mul(ps, anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const {
  const std::uint64_t stamp = world().rectChanges().value();
  if (keptRectStamp_ == stamp) {
    if constexpr (kVerifyCaches) {
      const Rect fresh = FreshRect();
      VerifyKeptBits("UI rectangle", keptRect_, fresh, gameObject().name());
    }
    return keptRect_;
  }
  keptRect_ = FreshRect();
  keptRectStamp_ = stamp;
  return keptRect_;
}

// The point anchoredPosition is measured from, relative to the parent's pivot. With a parent
// rectangle of 200 x 100 starting at (-100, -50), anchors (0, 0) to (0.5, 1) and pivot (0.5, 1),
// the fraction is (0.25, 1) and the point (-50, 50).
Vec2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return {};
  const Rect pr = p->rect();
  return pr.min() + Mul(pr.size(), LerpV(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::SyncFromTransform() const {
  const Vec3 lp = transform().localPosition();
  const Vec2 local{lp.x, lp.y};
  if (!synced_) {
    // First look: a position given to the constructor wins; otherwise the
    // element keeps wherever its Transform already was.
    synced_ = true;
    // A zero anchored position counts as not given, so the Transform's own place is read instead.
    if (anchoredPosition_ == Vec2{}) anchoredPosition_ = local - AnchorReference();
    lastLocal_ = local;
    return;
  }
  if (local != lastLocal_) {
    // Moved through its Transform since we last wrote it.
    anchoredPosition_ = local - AnchorReference();
    lastLocal_ = local;
  }
}

void RectTransform::ApplyPosition() {
  // When only the parent's size changed, the Transform still matches lastLocal_, so the anchored
  // position stands and the new reference point moves the element.
  SyncFromTransform();
  PutPosition();
}

void RectTransform::PutPosition() {
  const Vec2 local = AnchorReference() + anchoredPosition_;
  if (local != lastLocal_) {
    const Vec3 lp = transform().localPosition();
    applying_ = true;
    // Only x and y belong to the layout; z keeps the value set on the Transform. The flag around
    // the call makes TransformChanged ignore it.
    transform().SetLocalPosition({local.x, local.y, lp.z});
    applying_ = false;
    lastLocal_ = local;
  }
}

Vec2 RectTransform::anchoredPosition() const {
  SyncFromTransform();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  SyncFromTransform();
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  PutPosition();
  // Marked by hand because the write in PutPosition was hidden from TransformChanged.
  LayoutRebuilder::MarkMoved(*this);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  SyncFromTransform();
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  SizeChanged();
  PutPosition();
}

void RectTransform::SetPivot(Vec2 v) {
  SyncFromTransform();
  if (v == pivot_) return;
  pivot_ = v;
  SizeChanged();
  PutPosition();
}

// Needs no position write: the pivot stays where it is and the rectangle grows or shrinks around
// it.
void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  SizeChanged();
}

void RectTransform::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
  SyncFromTransform();
  const bool sized = anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ || sizeDelta != sizeDelta_;
  const bool moved = anchoredPosition != anchoredPosition_;
  if (!sized && !moved) return;
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  anchoredPosition_ = anchoredPosition;
  if (sized) SizeChanged();
  PutPosition();
  // SizeChanged has already marked the layout in the other case, and its mark covers a move as
  // well.
  if (!sized) LayoutRebuilder::MarkMoved(*this);
}

void RectTransform::Stretch(float left, float right, float bottom, float top) {
  SyncFromTransform();
  if (anchorMin_ != Vec2{0, 0} || anchorMax_ != Vec2{1, 1}) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    SizeChanged();
  }
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
  // Both offset setters return early when the offsets already match, yet new anchors still move
  // the reference point, so the position is written once more. Margins of 10 all round in a 200 x
  // 100 parent end as sizeDelta (-20, -20) and a size of 180 x 80.
  ApplyPosition();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

// Moves the bottom-left corner and holds the top-right one. With sizeDelta 100, pivot 0.5 and
// position 0 on an axis, going from -50 to -30 gives an offset of 20, sizeDelta 80 and position
// 10: the corners are then at -30 and 50.
void RectTransform::SetOffsetMin(Vec2 v) {
  const Vec2 offset = v - offsetMin();
  if (offset == Vec2{}) return;
  sizeDelta_ -= offset;
  SizeChanged();
  anchoredPosition_ = anchoredPosition() + Mul(offset, Vec2{1, 1} - pivot_);
  ApplyPosition();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 offset = v - offsetMax();
  if (offset == Vec2{}) return;
  sizeDelta_ += offset;
  SizeChanged();
  // Shifting by the pivot's share of the growth holds the bottom-left corner still. From sizeDelta
  // 100 and position 0 at pivot 0.5, an offset of 20 gives 120 and 10, and the lower corner stays
  // at 10 - 60 = -50.
  anchoredPosition_ = anchoredPosition() + Mul(offset, pivot_);
  ApplyPosition();
}

// Takes the anchored span off the wanted size: for a width of 150 with anchors 0 to 1 in a parent
// 200 wide, sizeDelta.x becomes -50. A later change of the parent's size changes the result again.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vec2 ps = ParentSize();
  Vec2 sd = sizeDelta_;
  if (axis == 0)
    sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(0, size.x);
  SetSizeWithCurrentAnchors(1, size.y);
}

Canvas* RectTransform::canvas() const {
  // The outermost canvas: along the rectangles, then any plain objects above.
  Canvas* found = nullptr;
  const RectTransform* top = this;
  for (const RectTransform* r = this; r; r = r->parentRect()) {
    // Overwriting on the way up, without stopping at the first hit, is what leaves the outermost
    // canvas rather than a nested one.
    if (Canvas* c = r->parts().canvas) found = c;
    top = r;
  }
  for (const Transform* t = top->transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Affine2D RectTransform::LocalToCanvas() const {
  Canvas* c = canvas();
  const Transform* root = c ? &c->transform() : nullptr;
  Affine2D m = Affine2D::Identity();
  // Each parent's transform multiplies from the left, so the element's own applies first. The
  // canvas's own transform is left out; without a canvas the walk runs to the top of the
  // hierarchy.
  for (const Transform* t = &transform(); t && t != root; t = t->parent()) m = LocalAffine2D(*t) * m;
  return m;
}

Affine2D RectTransform::LocalToScreen() const {
  Canvas* c = canvas();
  if (!c) return LocalToCanvas();
  return c->CanvasToScreen() * LocalToCanvas();
}

Rect RectTransform::ScreenRect() const { return LocalToScreen().Bounds(rect()); }

Vec2 RectTransform::ScreenCenter() const { return LocalToScreen().Apply(rect().center()); }

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }

// The point is brought into local space instead of testing ScreenRect, so a rotated element is hit
// only inside its actual rectangle.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

}  // namespace eng
