/*
 * Answers what size a rectangle asks along an axis by letting its enabled parts bid: Property
 * gathers the offers and Pick keeps the winner. The public functions differ in the kind they ask
 * for, and the preferred size is also raised to the minimum.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng::LayoutUtility {

namespace {

enum class Kind { Min, Preferred, Flexible };

// Negative offers are declined, so an unset field does not hide a part of lower priority. An offer
// of 50 at priority 1 beats 80 at priority 0; at equal priorities 80 would win.
struct Pick {
  int priority = INT_MIN;
  float value;
  void Offer(float v, int p) {
    if (v < 0) return;
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority) {
      value = std::max(value, v);
    }
  }
};

float Property(const RectTransform& rt, int axis, Kind kind, float fallback) {
  Pick pick{INT_MIN, fallback};
  const RectTransform::Parts& parts = rt.parts();
  if (const LayoutElement* le = parts.layoutElement; le && le->enabled() && !le->ignoreLayout) {
    const float v = kind == Kind::Min         ? (axis == 0 ? le->minWidth : le->minHeight)
                    : kind == Kind::Preferred ? (axis == 0 ? le->preferredWidth : le->preferredHeight)
                                              : (axis == 0 ? le->flexibleWidth : le->flexibleHeight);
    pick.Offer(v, le->layoutPriority);
  }
  if (const LayoutGroup* g = parts.layoutGroup; g && g->enabled()) {
    const float v = kind == Kind::Min         ? g->minSize(axis)
                    : kind == Kind::Preferred ? g->preferredSize(axis)
                                              : g->flexibleSize(axis);
    pick.Offer(v, 0);
  }
  // Graphics bid for the preferred size alone, so a text adds nothing to the minimum or flexible
  // size.
  if (kind == Kind::Preferred)
    for (Graphic* gr : parts.graphics)
      if (gr->enabled()) {
        gr->NoteLayoutUse();
        pick.Offer(axis == 0 ? gr->PreferredWidth() : gr->PreferredHeight(), 0);
      }
  return pick.priority == INT_MIN ? fallback : pick.value;
}

}  // namespace

float GetMinSize(const RectTransform& rt, int axis) { return Property(rt, axis, Kind::Min, 0); }

float GetPreferredSize(const RectTransform& rt, int axis) {
  return std::max(GetMinSize(rt, axis), Property(rt, axis, Kind::Preferred, 0));
}

float GetFlexibleSize(const RectTransform& rt, int axis) { return Property(rt, axis, Kind::Flexible, 0); }

}  // namespace eng::LayoutUtility
