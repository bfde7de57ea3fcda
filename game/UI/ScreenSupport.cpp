#include "UI/ScreenSupport.h"

#include <utility>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Level/PlayerCanvasManager.h"
#include "UI/TapNote.h"
#include "engine/scene/GameObject.h"
#include "engine/services/AdService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace screens {

namespace {
// The faded look of a price out of reach: the button's colour and its caption
// and coin greyed and half clear, still readable.
constexpr eng::Color kUnaffordable{0.55f, 0.55f, 0.55f, 0.6f};
constexpr eng::Color kAffordable{1, 1, 1, 1};
}  // namespace

void ShowAffordable(eng::Button& price, bool affordable) {
  const eng::Color tint = affordable ? kAffordable : kUnaffordable;
  price.colors.normal = tint;
  price.RefreshTint();
  // The caption and the coin beside it fade with the button.
  std::vector<eng::Graphic*> parts;
  price.gameObject().GetComponentsInChildren<eng::Graphic>(parts, true);
  for (eng::Graphic* part : parts)
    if (part != price.targetGraphic.Get()) part->SetTint(tint);
}

void SayNotEnoughCoins(eng::Button& tapped) {
  if (TapNote* note = tapped.GetComponentInParent<TapNote>())
    note->Say("Not enough coins", tapped.GetComponent<eng::RectTransform>());
}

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
