#include "Level/OverlayStacker.h"

#include <algorithm>
#include <cmath>

#include "Level/Framing.h"
#include "Level/ProgressBar.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b, float gap) {
  return a.xMin() < b.xMax() + gap && b.xMin() < a.xMax() + gap && a.yMin() < b.yMax() + gap &&
         b.yMin() < a.yMax() + gap;
}

void Shift(eng::RectTransform& rt, float dx, float dy) {
  if (dx == 0 && dy == 0) return;
  const eng::Vec3 p = rt.transform().position();
  rt.transform().SetPosition({p.x + dx, p.y + dy, p.z});
}

// Moves the element so its rectangle lies inside `area` (as far as it fits).
void Contain(eng::RectTransform& rt, const eng::Rect& area) {
  const eng::Rect r = rt.ScreenRect();
  float dx = 0, dy = 0;
  if (r.xMin() < area.xMin())
    dx = area.xMin() - r.xMin();
  else if (r.xMax() > area.xMax())
    dx = area.xMax() - r.xMax();
  if (r.yMin() < area.yMin())
    dy = area.yMin() - r.yMin();
  else if (r.yMax() > area.yMax())
    dy = area.yMax() - r.yMax();
  Shift(rt, dx, dy);
}

}  // namespace

void OverlayStacker::LateUpdate() {
  buttons_.clear();
  bars_.clear();
  for (eng::Transform* child : transform().children()) {
    eng::GameObject& o = child->gameObject();
    if (o.destroying() || !o.activeSelf()) continue;
    auto* rt = o.GetComponent<eng::RectTransform>();
    if (!rt) continue;
    if (o.GetComponent<eng::Button>())
      buttons_.push_back(rt);
    else if (o.GetComponent<ProgressBar>())
      bars_.push_back(rt);
  }
  const eng::Rect safe = game::framing::SafeArea();
  for (eng::RectTransform* b : buttons_) Contain(*b, safe);
  // Lowest first; each button that meets one already placed goes above it,
  // or below it when there is no room above.
  std::sort(buttons_.begin(), buttons_.end(), [](eng::RectTransform* a, eng::RectTransform* b) {
    const eng::Rect ra = a->ScreenRect(), rb = b->ScreenRect();
    return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
  });
  for (std::size_t i = 1; i < buttons_.size(); ++i) {
    // The free height nearest to where the button wants to be: its own, or
    // just above or just below one already placed, inside the safe area.
    const eng::Rect want = buttons_[i]->ScreenRect();
    auto fits = [&](float y) {
      if (y < safe.yMin() || y + want.height > safe.yMax()) return false;
      const eng::Rect at{want.x, y, want.width, want.height};
      for (std::size_t j = 0; j < i; ++j)
        if (Overlap(at, buttons_[j]->ScreenRect(), kGap)) return false;
      return true;
    };
    float best = want.y;
    bool found = fits(want.y);
    auto consider = [&](float y) {
      if (fits(y) && (!found || std::abs(y - want.y) < std::abs(best - want.y))) {
        best = y;
        found = true;
      }
    };
    for (std::size_t j = 0; j < i && !fits(want.y); ++j) {
      const eng::Rect other = buttons_[j]->ScreenRect();
      consider(other.yMax() + kGap + 0.5f);
      consider(other.yMin() - kGap - 0.5f - want.height);
    }
    Shift(*buttons_[i], 0, best - want.y);
  }
  // A bar goes just over any button it would hide under, and is drawn last.
  int lastButton = -1;
  for (eng::RectTransform* b : buttons_) lastButton = std::max(lastButton, b->transform().GetSiblingIndex());
  for (eng::RectTransform* bar : bars_) {
    for (eng::RectTransform* b : buttons_) {
      const eng::Rect r = bar->ScreenRect(), button = b->ScreenRect();
      if (Overlap(r, button, 0)) Shift(*bar, 0, button.yMax() + kGap - r.yMin());
    }
    if (bar->transform().GetSiblingIndex() < lastButton) bar->transform().SetAsLastSibling();
  }
}
