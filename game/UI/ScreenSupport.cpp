#include "UI/ScreenSupport.h"

#include "Level/PlayerCanvasManager.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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

void SetButtonText(eng::Button& button, const std::string& content) {
  if (auto* label = button.gameObject().GetComponentInChildren<eng::Text>(true)) label->text = content;
}

}  // namespace screens
