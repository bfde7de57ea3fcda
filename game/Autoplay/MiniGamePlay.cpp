#include "Autoplay/MiniGamePlay.h"

#include <algorithm>
#include <limits>

#include "Autoplay/Walker.h"
#include "MiniGame/MiniGameManager.h"
#include "MiniGame/PlayerMiniGame.h"
#include "engine/scene/World.h"

namespace game::autoplay {

void MiniGamePlay::Step(eng::World& world, Walker& thumb) {
  MiniGameManager* manager = MiniGameManager::instance.Get();
  PlayerMiniGame* me = PlayerMiniGame::instance.Get();
  if (!manager || !me) return;
  fruits_ = manager->numberFruits;
  if (manager->gameState == MiniGameManager::GameState::END) {
    thumb.Stand();  // the reward panel is a screen of its own
    return;
  }
  // Slide under the fruit that will arrive first.
  const eng::Vec3 p = me->transform().position();
  const eng::GameObject* best = nullptr;
  float bestDz = std::numeric_limits<float>::infinity();
  for (const eng::GameObject* fruit : world.FindGameObjectsWithTag("Fruit")) {
    const float dz = fruit->transform().position().z - p.z;
    if (dz < -0.3f || dz >= bestDz) continue;
    bestDz = dz;
    best = fruit;
  }
  float h = 0.3f;  // any first move starts the game
  if (best) h = std::clamp((best->transform().position().x - me->startX()) / 1.35f, -1.0f, 1.0f);
  if (h == 0) h = 0.001f;
  thumb.Steer(h, 0);
}

}  // namespace game::autoplay
