/*
 * Turns a request to press a button or object into a click injected at a screen point. Everything
 * ends in the Tap that takes a point; true means a click was injected, not that the target
 * reacted.
 */
#include "UI/Hands.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool Hands::Press(const eng::Button* button) {
  if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
  return Tap(button->gameObject());
}

bool Hands::PressIn(const eng::GameObject& screen, const std::vector<std::string>& names) {
  std::vector<eng::Button*> buttons;
  screen.GetComponentsInChildren<eng::Button>(buttons);
  // Names form the outer loop, so an earlier name wins whatever the order of the buttons. A match
  // that cannot be pressed is passed over.
  for (const std::string& name : names)
    for (const eng::Button* b : buttons)
      if (b->gameObject().name() == name && Press(b)) return true;
  return false;
}

bool Hands::Tap(const eng::GameObject& object) {
  const auto* rect = object.GetComponent<eng::RectTransform>();
  if (!rect) return false;
  Tap(rect->ScreenCenter());
  return true;
}

void Hands::Tap(eng::Vec2 screenPoint) { input_.InjectClick(screenPoint); }

}  // namespace game
