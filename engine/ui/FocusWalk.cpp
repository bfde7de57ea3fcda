/*
 * Moves a focus between buttons without a pointer and draws a ring around the focused one. Each
 * Move gathers the usable buttons under a root afresh in reading order, finds the current focus
 * among them, picks the next and scrolls it into sight. The focused button and its root are kept
 * between calls and checked again at each read, so drawing needs no notice when a button is
 * disabled.
 */
#include "engine/ui/FocusWalk.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Painter.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace eng {
namespace {

Vec2 CenterOf(const Selectable& s) { return s.GetComponent<RectTransform>()->ScreenCenter(); }

// Starts at the parent and stops at the nearest scroll view, so views further out are not moved.
void ScrollIntoSight(const Selectable& s) {
  const auto* rect = s.GetComponent<RectTransform>();
  for (const Transform* t = s.transform().parent(); t; t = t->parent())
    if (ScrollRect* scroll = t->gameObject().GetComponent<ScrollRect>()) {
      scroll->ScrollToShow(*rect);
      return;
    }
}

// A frame of four bars around `r`, `width` thick, just outside it.
void Frame(Painter& painter, const Rect& r, float width, Color c) {
  const Affine2D id = Affine2D::Identity();
  painter.FillRect(id, {r.x - width, r.y - width, r.width + 2 * width, width}, c);
  painter.FillRect(id, {r.x - width, r.yMax(), r.width + 2 * width, width}, c);
  // The side bars leave the corners to the other two; an overlap would show in a translucent
  // colour.
  painter.FillRect(id, {r.x - width, r.y, width, r.height}, c);
  painter.FillRect(id, {r.xMax(), r.y, width, r.height}, c);
}

}  // namespace

bool FocusWalk::Walkable(const Selectable& s) {
  if (!s.isActiveAndEnabled() || !s.IsInteractable() || s.gameObject().destroying()) return false;
  const auto* rect = s.GetComponent<RectTransform>();
  // The other methods use the rectangle of a walkable button without a null check of their own.
  if (!rect) return false;
  const Rect r = rect->ScreenRect();
  return r.width > 0 && r.height > 0;
}

void FocusWalk::Candidates(const GameObject& root, std::vector<Selectable*>& out) {
  out.clear();
  root.GetComponentsInChildren<Selectable>(out);
  std::erase_if(out, [](const Selectable* s) { return !Walkable(*s); });
  struct Placed {
    Selectable* s;
    Rect r;
  };
  std::vector<Placed> placed;
  placed.reserve(out.size());
  for (Selectable* s : out) placed.push_back({s, s->GetComponent<RectTransform>()->ScreenRect()});
  // Highest first; then rows: a button whose centre lies within the first
  // button of the row's height joins it, and each row reads left to right.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.r.center().y > b.r.center().y; });
  out.clear();
  for (std::size_t first = 0; first < placed.size();) {
    const Rect& lead = placed[first].r;
    // Y points up, so lead.y is the bottom edge. A lead at y 100, 40 high, has its centre at 120:
    // a centre at 105 joins its row, one at 95 starts the next. `lead` must be read before the
    // sort below, which may put another button in its slot.
    std::size_t end = first + 1;
    while (end < placed.size() && placed[end].r.center().y >= lead.y) ++end;
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                     placed.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Placed& a, const Placed& b) { return a.r.center().x < b.r.center().x; });
    for (std::size_t i = first; i < end; ++i) out.push_back(placed[i].s);
    first = end;
  }
}

Selectable* FocusWalk::Nearest(const std::vector<Selectable*>& buttons, const Selectable& from, Vec2 direction) const {
  const Vec2 start = CenterOf(from);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : buttons) {
    if (s == &from) continue;
    const Vec2 d = CenterOf(*s) - start;
    const float ahead = d.x * direction.x + d.y * direction.y;
    if (ahead <= 1) continue;
    // Going down, a button 100 straight below scores 100, while one 60 below and 30 across scores
    // 60 + 2 * 30 = 120 and loses.
    const float aside = std::fabs(d.x * direction.y - d.y * direction.x);
    // Off to the side counts double: down from a button is the one below it
    // before the one far below and a little nearer to the side.
    const float score = ahead + 2 * aside;
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

Selectable* FocusWalk::Move(GameObject& root, Step step) {
  Candidates(root, buttons_);
  Selectable* current = Focused(root);
  if (buttons_.empty()) {
    Clear();
    return nullptr;
  }
  Selectable* next = nullptr;
  // Without a focus, Previous enters at the last button and every other step, arrows included, at
  // the first.
  if (!current) {
    next = step == Step::Previous ? buttons_.back() : buttons_.front();
  } else {
    const auto at = std::find(buttons_.begin(), buttons_.end(), current);
    const std::size_t i = static_cast<std::size_t>(at - buttons_.begin());
    const std::size_t n = buttons_.size();
    switch (step) {
      case Step::Next: next = buttons_[(i + 1) % n]; break;
      // Adding n first keeps the unsigned index from going below zero: with 3 buttons, 0 leads to
      // (0 + 3 - 1) % 3 = 2.
      case Step::Previous: next = buttons_[(i + n - 1) % n]; break;
      case Step::Left: next = Nearest(buttons_, *current, {-1, 0}); break;
      case Step::Right: next = Nearest(buttons_, *current, {1, 0}); break;
      case Step::Up: next = Nearest(buttons_, *current, {0, 1}); break;
      case Step::Down: next = Nearest(buttons_, *current, {0, -1}); break;
    }
    if (!next) next = current;  // nothing that way: the focus stays
  }
  focused_ = Ref<Selectable>(*next);
  root_ = Ref<GameObject>(root);
  ScrollIntoSight(*next);
  return next;
}

// Reports without clearing: a focused button that is disabled and later enabled has the focus
// again, unless a Move or Clear came between.
Selectable* FocusWalk::Focused(const GameObject& root) const {
  Selectable* s = focused_.Get();
  if (!s || root_.Get() != &root || !Walkable(*s)) return nullptr;
  return s->transform().IsChildOf(root.transform()) ? s : nullptr;
}

void FocusWalk::Clear() {
  focused_.Reset();
  root_.Reset();
}

void FocusWalk::DrawOverlay(RenderContext& ctx) {
  const GameObject* root = root_.Get();
  if (!root || !root->activeInHierarchy()) return;
  const Selectable* s = Focused(*root);
  if (!s) return;
  Rect r = s->GetComponent<RectTransform>()->ScreenRect();
  r = {r.x - ringGap, r.y - ringGap, r.width + 2 * ringGap, r.height + 2 * ringGap};
  // Drawn first, under the ring. With the default widths the ring covers 0 to 6 outside the gap
  // and this frame 2 to 10, so 4 of dark rim stay visible.
  Frame(ctx.painter, {r.x - 2, r.y - 2, r.width + 4, r.height + 4}, ringWidth + 2, ringEdge);
  Frame(ctx.painter, r, ringWidth, ringColor);
}

}  // namespace eng
