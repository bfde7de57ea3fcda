#pragma once
// Walking the buttons of one part of the UI without a pointer: Tab and
// Shift+Tab, the arrow keys or a controller's d-pad move a focus from button
// to button, drawn as a ring around the focused one, and whoever holds the
// walk presses it (through the pointer routing, where a finger would).
//
// The buttons walked are the active, interactable selectables with a
// rectangle under the root the caller names (the screen in front). Tab goes
// in reading order: rows from the top down, each from left to right. An
// arrow goes to the nearest button that way, preferring one straight ahead
// to one off to the side. A focus inside a scroll view scrolls it into sight.
// Naming another root starts the walk over; a focused button that goes away
// or can no longer be pressed leaves no focus (and no ring).
#include <climits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/scene/Handle.h"

namespace eng {

class GameObject;
class Selectable;

class FocusWalk : public OverlayDrawer {
 public:
  enum class Step { Next, Previous, Left, Right, Up, Down };

  Color ringColor{1.0f, 0.86f, 0.2f, 1};
  Color ringEdge{0.08f, 0.08f, 0.12f, 0.85f};  // a dark rim, so the ring shows on a bright button too
  float ringWidth = 6;
  float ringGap = 6;  // between the button's edge and the ring

  // Moves the focus among the buttons under `root`; the first step on a new
  // root focuses its first button in reading order. Returns the focused
  // button, null when `root` has none.
  Selectable* Move(GameObject& root, Step step);
  // The focused button while it is still one of the walk's under `root`.
  Selectable* Focused(const GameObject& root) const;
  void Clear();

  // The buttons a walk under `root` visits, in reading order.
  static void Candidates(const GameObject& root, std::vector<Selectable*>& out);

  // Over every canvas and the joystick.
  int OverlayOrder() const override { return INT_MAX / 2 + 1; }
  void DrawOverlay(RenderContext& ctx) override;

 private:
  static bool Walkable(const Selectable& s);
  Selectable* Nearest(const std::vector<Selectable*>& buttons, const Selectable& from, Vec2 direction) const;

  Ref<Selectable> focused_;
  Ref<GameObject> root_;
  std::vector<Selectable*> buttons_;
};

}  // namespace eng
