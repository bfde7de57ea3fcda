/*
 * Counts the loss when the scene starts, wires the two retry buttons and loads the lost level
 * again. powerRetryMode is cleared at Start and set only by a power retry, before the load, so the
 * next level finds it in place.
 */
#include "Level/LossSceneManager.h"

#include <string>

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"

void LossSceneManager::OnEnable() { StartCoroutine(ShowRetryButton()); }

eng::Routine LossSceneManager::ShowRetryButton() {
  co_await eng::WaitForSeconds{GameConfig::inGameSettings().timeShowButton};
  if (retry) retry->gameObject().SetActive(true);
}

void LossSceneManager::Start() {
  if (auto* ads = world().GetSystem<eng::AdService>())
    ads->ShowBanner(eng::BannerPosition::Bottom, eng::BannerSize::Smart);
  ++GameConfig::loseCount;
  GameConfig::powerRetryMode = false;
  // This loss is already counted: with a minimum of 3, a count of 2 on entry is enough.
  if (GameConfig::loseCount >= GameConfig::inGameSettings().minLoseCountForPowerRetry && powerRetry) {
    powerRetry->gameObject().SetActive(true);
    OnPowerRetryShown();
  }
  AfterStart();
  if (powerRetry) powerRetry->onClick.Add([this] { PowerRetry_OnClick(); });
  if (retry) retry->onClick.Add([this] { Retry_OnClick(); });
}

void LossSceneManager::LoadLostLevel() {
  // Scene names run one ahead of the stored level: 4 loads Level_5.
  world().LoadScene("Level_" + std::to_string(GameConfig::playerData().level + 1));
}

void LossSceneManager::Retry_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  OnRetryPressed();
  LoadLostLevel();
}

void LossSceneManager::PowerRetry_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  OnPowerRetryPressed();
  if (!GameConfig::inGameSettings().enableAds) {
    GameConfig::powerRetryMode = true;
    LoadLostLevel();
    return;
  }
  auto* ads = world().GetSystem<eng::AdService>();
  if (!ads) return;
  // The callback may run after this component is gone, so it holds a Ref it can test instead of a
  // bare this.
  eng::Ref<LossSceneManager> self(*this);
  ads->ShowRewardedVideo([self](bool completed) {
    if (!completed || !self) return;  // not paid: the scene stays as it was
    GameConfig::powerRetryMode = true;
    self->LoadLostLevel();
  });
}
