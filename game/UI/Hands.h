#pragma once
// A finger on the screen for the keyboard's screen keys and the autoplay bot:
// every press goes through the player's pointer routing, at the centre of
// what it presses, as a real touch would.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Button;
class GameObject;
class InputSystem;
}  // namespace eng

namespace game {

class Hands {
 public:
  explicit Hands(eng::InputSystem& input) : input_(input) {}
  // A press and release at the centre of an active, interactable button.
  bool Press(const eng::Button* button);
  // The first of `names` (in that order of preference) that is an active,
  // interactable button inside `screen`.
  bool PressIn(const eng::GameObject& screen, const std::vector<std::string>& names);
  // A press and release at the centre of the object's rectangle.
  bool Tap(const eng::GameObject& object);
  void Tap(eng::Vec2 screenPoint);

 private:
  eng::InputSystem& input_;
};

}  // namespace game
