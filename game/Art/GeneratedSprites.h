#pragma once
// The game's icons are drawn in code at start-up (flat shapes with soft
// edges) and registered under the resource paths the game loads them by.
namespace game {
void RegisterGeneratedSprites();
// The mini game's video sign ("UI/MiniGame/video"), registered by its screen.
void RegisterMiniGameVideoIcon();
}  // namespace game
