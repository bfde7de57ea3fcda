#pragma once
// The physics layers the scenes put their objects on. The impostor's two
// layers are part of the game's rules (visible, and hidden in a vent); the
// others only have to differ from one another.
namespace game {
// A level.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerRadar = 9;
inline constexpr int kLayerCrewmate = 10;
inline constexpr int kLayerImpostor = 11;
inline constexpr int kLayerImpostorHidden = 13;
// The bonus game: its impostor is on the level impostor's layer.
inline constexpr int kLayerMiniImpostor = kLayerImpostor;
inline constexpr int kLayerFruit = 20;
inline constexpr int kLayerBoundary = 21;
inline constexpr int kLayerThrower = 22;
inline constexpr int kLayerFruitCatcher = 23;
}  // namespace game
