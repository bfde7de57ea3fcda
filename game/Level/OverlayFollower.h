#pragma once
// Shared by the button and bar holders: puts a screen-space overlay element
// at the projection of the holder's drawn position and shows it, so the
// button rides on its owner as the owner is drawn.
namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace game {
void PlaceOverHolder(const eng::Component& holder, eng::GameObject& overlay);
}
