#include "UI/ScreenSupport.h"

#include "Level/PlayerCanvasManager.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdService.h"

namespace screens {

eng::AdService* RewardedVideo(eng::World& world) {
  eng::AdService* ads = world.GetSystem<eng::AdService>();
  if (!ads || !ads->IsRewardedVideoAvailable()) return nullptr;
  return ads;
}

bool HidePlayerOverlay() {
  if (!PlayerCanvasManager::instance) return false;
  PlayerCanvasManager::instance->gameObject().SetActive(false);
  return true;
}

}  // namespace screens
