/*
 * Gathers the usable root canvases, sorts them front to back, then tests the point against each
 * one's item list from the end. Every hit is kept, so the first entry is the topmost and the
 * caller decides how far down to look.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng::UiRaycaster {

void RaycastAll(World& world, Vec2 screen, std::vector<UiHit>& hits) {
  hits.clear();
  struct Entry {
    Canvas* canvas;
    int order;
    int index;
  };
  std::vector<Entry> canvases;
  int index = 0;
  for (const auto& o : world.objects()) {
    ++index;
    if (o->destroying() || !o->activeInHierarchy()) continue;
    Canvas* c = o->GetComponent<Canvas>();
    if (!c || !c->enabled() || !c->isRootCanvas() || !c->onScreen()) continue;
    canvases.push_back({c, c->OverlayOrder(), index});
  }
  std::sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
    if (a.order != b.order) return a.order > b.order;
    // The higher index comes first on a tie, because a later object is the one on top.
    return a.index > b.index;
  });
  for (const Entry& e : canvases) {
    // Clip areas are tested in canvas space, shapes in the graphic's own space.
    const Vec2 p = e.canvas->CanvasToScreen().Inverse().Apply(screen);
    const auto& items = e.canvas->items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->raycast) continue;
      if (it->clipped && !it->clip.Contains(p)) continue;
      if (!it->graphic->HitTest(it->toCanvas.Inverse().Apply(p))) continue;
      hits.push_back({it->graphic, e.canvas});
    }
  }
}

}  // namespace eng::UiRaycaster
