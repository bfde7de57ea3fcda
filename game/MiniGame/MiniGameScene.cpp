/*
 * Puts a single object, the main camera, into the given world.
 */
#include "MiniGame/MiniGameScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace game {
void BuildMiniGameScene(eng::World& world) { world.CreateObject("Main Camera").AddComponent<eng::Camera>(); }
}  // namespace game
