#pragma once
// The templates the bonus game clones while it runs: the fruits with their
// slash bursts, and the coin of the money effect when no other scene has
// registered one.
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace game {
// The fruit templates, in the order they are registered.
const std::vector<std::string>& FruitTemplatePaths();
void RegisterMiniGameTemplates(eng::World& world);
}  // namespace game
