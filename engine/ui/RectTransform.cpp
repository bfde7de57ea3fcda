/*
 * Works out a UI rectangle from its parent's size, anchors, pivot and size delta, and keeps its
 * anchored position in step with the Transform in both directions. Moves made through the
 * Transform are read back before the anchors or pivot change, and computed positions are written
 * out by PutPosition. Changes also mark the layout through LayoutRebuilder, which drops marks made
 * while a Pass is open. Global stamps tell whether a kept rectangle, part list or child list still
 * holds; within a Pass the parts and children are taken as fixed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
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

// Scales and rotates the x and y axes in 3D, then drops z, so an element tilted out of the plane
// appears foreshortened.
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
// The open pass: 0 when none. Rectangles and structure are stamped apart, as
// sizes change inside a pass (layout groups set them) and structure does not.
int gPassDepth = 0;
// Source of both stamps below. Live rectangle stamps start at 1, which leaves 0 free to mean
// "nothing kept".
std::uint64_t gNextStamp = 1;
// Rectangles are kept between passes too: every change one depends on (a
// size, anchors or pivot, a parent or a rectangle coming or going) takes a
// new stamp.
std::uint64_t gRectStamp = 1;
std::uint64_t gPassStamp = 0;
}  // namespace

RectTransform::Pass::Pass() {
  // Nested passes share the outermost one's stamp, so what was looked up earlier in the pass stays
  // valid.
  if (gPassDepth++ == 0) {
    gPassStamp = ++gNextStamp;
  }
}

RectTransform::Pass::~Pass() {
  if (--gPassDepth == 0) gPassStamp = 0;
}

void RectTransform::RectsChanged() { gRectStamp = ++gNextStamp; }

bool RectTransform::InPass() { return gPassDepth > 0; }

RectTransform::~RectTransform() {
  // Another watcher may have been set since, and that one must stay.
  if (watching_ && transform().watcher() == this) transform().SetWatcher(nullptr);
}

void RectTransform::OnEnable() {
  RectsChanged();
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
  // PutPosition's own write is not an outside move and must not mark the layout again.
  if (applying_) return;
  // A plain move leaves the kept rectangles valid, since rect() is relative to the element's own
  // pivot.
  if (change != Change::Moved) RectsChanged();
  if (change == Change::Moved)
    LayoutRebuilder::MarkMoved(*this);
  else
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::SizeChanged() {
  ++sizeChanges_;
  // Only this rectangle and those below it are worked out from its size,
  // anchors and pivot: the rest of the screen keeps its rectangles.
  ForgetKeptRects();
  LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// The whole subtree is cleared because a child's size can follow its parent's through the anchors.
// 0 matches no live stamp, so the next rect() works it out again.
void RectTransform::ForgetKeptRects() const {
  keptRectStamp_ = 0;
  for (const RectTransform* child : childRects()) child->ForgetKeptRects();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  if (!p) return nullptr;
  if (p == parentKey_ && parentRect_ && !parentRect_->destroying()) return parentRect_.Get();
  // Only a found rectangle is kept: a parent may get one after its children.
  RectTransform* rt = p->gameObject().GetComponent<RectTransform>();
  // The parent Transform is the cache key, so a new parent misses the cache. A null key makes the
  // next call search again.
  parentKey_ = rt ? p : nullptr;
  parentRect_ = Ref<RectTransform>(rt);
  return rt;
}

namespace {
template <class T>
T* LivePart(const Ref<T>& r) {
  T* t = r.Get();
  return t && !t->destroying() ? t : nullptr;
}
template <class T>
bool Dead(const Ref<T>& r) {
  // Tells a reference whose part is gone or going from one that was empty to begin with.
  return r.Raw() && !LivePart(r);
}
}  // namespace

// Checks from cheap to costly: the object's change counter, then the list's length and last entry,
// then whether each kept part is alive. If the counter moved but the rest still matches, the new
// count is stored so the next call can stop at the first test.
bool RectTransform::PartsStale() const {
  const std::uint32_t changes = gameObject().componentChanges();
  if (partsChangesKept_ && changes == partsChanges_) return false;
  const auto& list = gameObject().components();
  if (list.size() != partsCount_ || (list.empty() ? nullptr : list.back().get()) != partsLast_) return true;
  const PartRefs& r = partRefs_;
  if (Dead(r.layoutElement) || Dead(r.layoutGroup) || Dead(r.fitter) || Dead(r.canvasGroup) || Dead(r.mask) ||
      Dead(r.canvas))
    return true;
  for (const Ref<Graphic>& g : r.graphics)
    if (Dead(g)) return true;
  partsChanges_ = changes;
  partsChangesKept_ = true;
  return false;
}

const RectTransform::Parts& RectTransform::parts() const {
  // The test for 0 matters: outside a pass both stamps can be 0, and equality alone would skip the
  // stale check.
  if (gPassStamp != 0 && keptPartsStamp_ == gPassStamp) return parts_;
  keptPartsStamp_ = gPassStamp;
  if (!PartsStale()) return parts_;
  const auto& list = gameObject().components();
  partsCount_ = list.size();
  partsLast_ = list.empty() ? nullptr : list.back().get();
  partsChanges_ = gameObject().componentChanges();
  partsChangesKept_ = true;
  partRefs_ = {};
  parts_ = {};
  // The first live part of each kind wins, while graphics are all collected. The references are
  // filled alongside the plain pointers so that PartsStale can notice a part that has gone.
  for (const auto& owned : list) {
    Component* c = owned.get();
    if (c == this || c->destroying()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      partRefs_.graphics.emplace_back(*g);
      parts_.graphics.push_back(g);
    } else if (auto* le = dynamic_cast<LayoutElement*>(c)) {
      if (!parts_.layoutElement) partRefs_.layoutElement = Ref<LayoutElement>(*(parts_.layoutElement = le));
    } else if (auto* lg = dynamic_cast<LayoutGroup*>(c)) {
      if (!parts_.layoutGroup) partRefs_.layoutGroup = Ref<LayoutGroup>(*(parts_.layoutGroup = lg));
    } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
      if (!parts_.fitter) partRefs_.fitter = Ref<ContentSizeFitter>(*(parts_.fitter = f));
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
      if (!parts_.canvasGroup) partRefs_.canvasGroup = Ref<CanvasGroup>(*(parts_.canvasGroup = cg));
    } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
      if (!parts_.mask) partRefs_.mask = Ref<RectMask2D>(*(parts_.mask = m));
    } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
      if (!parts_.canvas) partRefs_.canvas = Ref<Canvas>(*(parts_.canvas = cv));
    }
  }
  return parts_;
}

// Three lists are kept: childKey_ and childRefs_ run parallel to the Transform's children, with an
// empty reference where a child has no rectangle, and children_ holds just the rectangles. Of
// three children with a plain one in the middle, childRefs_ has three entries and children_ two.
// The result refers to a member that a later call can refill, so don't hold it across changes to
// the hierarchy.
const std::vector<RectTransform*>& RectTransform::childRects() const {
  if (gPassStamp != 0 && keptChildrenStamp_ == gPassStamp) return children_;
  keptChildrenStamp_ = gPassStamp;
  const auto& kids = transform().children();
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
  return children_;
}

Vec2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->rect().size() : Vec2{};
}

// The origin is the pivot. With a parent 200 wide, anchors 0.25 to 0.75, size delta 20 and pivot
// 0.5, the width is 200 * 0.5 + 20 = 120 and x starts at -60. Without a parent rectangle the size
// is the size delta alone.
Rect RectTransform::rect() const {
  if (keptRectStamp_ == gRectStamp) return keptRect_;
  const Vec2 ps = ParentSize();
  const Vec2 s = Mul(ps, anchorMax_ - anchorMin_) + sizeDelta_;
  const Rect r{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
  keptRect_ = r;
  keptRectStamp_ = gRectStamp;
  return r;
}

// The point, in the parent's local space, that the anchored position is measured from: the pivot's
// share of the way between the anchors. In a parent spanning -100 to 100 with anchors 0.25 and
// 0.75, pivot 0 gives -50 and pivot 0.5 gives 0.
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
    // A zero position counts as not given.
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
  SyncFromTransform();
  PutPosition();
}

// Writes only when the result differs from the last known local position, and keeps the
// Transform's z. Recording lastLocal_ stops the next sync from taking this write for an outside
// move.
void RectTransform::PutPosition() {
  const Vec2 local = AnchorReference() + anchoredPosition_;
  if (local != lastLocal_) {
    const Vec3 lp = transform().localPosition();
    applying_ = true;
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
  LayoutRebuilder::MarkMoved(*this);
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }

void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Must come before the new anchors are stored, because an outside move is converted using the
  // anchors in force when it was made.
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

// The element's own position depends on its anchors and pivot, not its size, so nothing is written
// to the Transform here.
void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  SizeChanged();
}

// Sets everything in one step, so a layout group causes at most one size change per call.
// SizeChanged already marks the layout root, so MarkMoved is left for pure moves.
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
  if (!sized) LayoutRebuilder::MarkMoved(*this);
}

// The arguments are insets from the parent's edges, hence the negated right and top. In a 200 by
// 100 parent, insets of 10 left, 20 right, 5 bottom and 15 top give a size delta of (-30, -20) and
// a size of 170 by 80.
void RectTransform::Stretch(float left, float right, float bottom, float top) {
  SyncFromTransform();
  if (anchorMin_ != Vec2{0, 0} || anchorMax_ != Vec2{1, 1}) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    SizeChanged();
  }
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
  ApplyPosition();
}

// The lower-left corner's offset from the anchorMin point; the anchors' span cancels out, so the
// parent's size is not needed.
Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

// Moves the lower-left corner and leaves the upper-right one in place. Moving it 10 right at pivot
// 0.5 takes 10 off the size delta and adds 5 to the position.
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
  // The lower-left corner stays put, so the pivot moves by its own fraction of the growth.
  anchoredPosition_ = anchoredPosition() + Mul(offset, pivot_);
  ApplyPosition();
}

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
    if (Canvas* c = r->parts().canvas) found = c;
    top = r;
  }
  // parentRect() looks no further than the direct parent, so a plain object ends the loop above.
  // This one asks each object beyond it, including rectangles higher up.
  for (const Transform* t = top->transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

// Stops below the canvas's own Transform, so the canvas itself gives the identity. Without a
// canvas it climbs to the top of the hierarchy. Each parent multiplies on the left, so the
// innermost transform applies first.
Affine2D RectTransform::LocalToCanvas() const {
  Canvas* c = canvas();
  const Transform* root = c ? &c->transform() : nullptr;
  Affine2D m = Affine2D::Identity();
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

// Tested in local space, so a rotated element is hit by its real edges and not by a box around it.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

}  // namespace eng
