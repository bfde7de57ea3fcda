/*
 * Gathers steps shared by the reward screens. RewardAfterVideo goes through RewardedVideo, so a
 * missing service and a missing video end the same way, with no reward.
 */
#include "UI/ScreenSupport.h"

#include <utility>

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Level/PlayerCanvasManager.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdService.h"

namespace screens {

eng::AdService* RewardedVideo(eng::World& world) {
  eng::AdService* ads = world.GetSystem<eng::AdService>();
  if (!ads || !ads->IsRewardedVideoAvailable()) return nullptr;
  return ads;
}

void RewardAfterVideo(eng::World& world, std::function<void()> reward) {
  if (!GameConfig::inGameSettings().enableAds) {
    reward();
    return;
  }
  eng::AdService* ads = RewardedVideo(world);
  if (!ads) return;
  // The callback may run after this function has returned, so it takes ownership of reward. A
  // video that ends with completed false gives nothing.
  ads->ShowRewardedVideo([reward = std::move(reward)](bool completed) {
    if (completed) reward();
  });
}

bool HidePlayerOverlay() {
  if (!PlayerCanvasManager::instance) return false;
  PlayerCanvasManager::instance->gameObject().SetActive(false);
  return true;
}

}  // namespace screens
