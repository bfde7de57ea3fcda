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
// Physics layers of the bonus game, apart from the ones the levels use.
inline constexpr int kLayerMiniImpostor = 11;
inline constexpr int kLayerFruit = 20;
inline constexpr int kLayerBoundary = 21;
inline constexpr int kLayerThrower = 22;
inline constexpr int kLayerFruitCatcher = 23;

// The fruit templates, in the order they are registered.
const std::vector<std::string>& FruitTemplatePaths();
void RegisterMiniGameTemplates(eng::World& world);
}  // namespace game
