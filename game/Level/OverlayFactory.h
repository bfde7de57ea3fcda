#pragma once
// Clones the "Button" and "Progress" templates under the player canvas,
// inactive: their holder places and shows them on its next update.
#include <string_view>

#include "engine/scene/Handle.h"

namespace eng {
class Button;
class World;
}  // namespace eng
class ProgressBar;

namespace game {
// The button's image shows "UI/Icon/<icon>" when that sprite exists.
eng::Ref<eng::Button> CreateOverlayButton(eng::World& world, std::string_view icon);
eng::Ref<ProgressBar> CreateOverlayProgressBar(eng::World& world);
}  // namespace game
