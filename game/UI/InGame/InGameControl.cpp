/*
 * Feeds the display during a level. Enabling it plays the start sound and animation, Start sets up
 * the banner, reset button and level label, and Update polls the crew and task managers every
 * frame for the count and the progress bar. Reset loads the active scene again.
 */
#include "UI/InGame/InGameControl.h"

#include <charconv>
#include <string>
#include <string_view>

#include "Config/GameConfig.h"
#include "Level/CrewMateManager.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "Task/TaskManager.h"
#include "UI/ScreenSupport.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void InGameControl::OnEnable() {
  SoundManager::instance().Play("Start", false);
  if (startAnim) startAnim->SetTrigger("start");
}

void InGameControl::Start() {
  if (auto* ads = world().GetSystem<eng::AdService>())
    ads->ShowBanner(eng::BannerPosition::Bottom, eng::BannerSize::Smart);
  screens::OnClick(resetGameButton, *this, &InGameControl::ResetGame);
  // The stored level counts from zero, so level 0 reads "Level 1".
  if (levelInfoText) levelInfoText->text = "Level " + std::to_string(GameConfig::playerData().level + 1);
}

// For example, 30 worked out of 120 gives 0.25.
float InGameControl::TaskProgress(float worked, float total) { return total > 0 ? worked / total : 0.0f; }

void InGameControl::Update() {
  const CrewMateManager* crew = CrewMateManager::instance.Get();
  if (!crew) return;
  if (crewmateRemaining) {
    // "0" and the count, written only when it reads otherwise.
    char shown[16] = {'0'};
    // Writes after the leading zero, so 7 reads "07" and 12 reads "012". The 15 characters left
    // hold any 32-bit count, and the stack buffer spares building a string each frame.
    const auto end = std::to_chars(shown + 1, shown + sizeof shown, crew->totalCrewmate).ptr;
    const std::string_view now(shown, static_cast<std::size_t>(end - shown));
    if (crewmateRemaining->text != now) crewmateRemaining->text.assign(now);
  }
  if (progressBar && TaskManager::instance)
    progressBar->SetValue(TaskProgress(crew->GetTotalTimeOnTask(), TaskManager::instance->GetTotalTaskTime()));
}

void InGameControl::ResetGame() {
  SoundManager::instance().Play("Mouse Click", false);
  if (auto* ads = world().GetSystem<eng::AdService>()) ads->ShowInterstitial();
  // The counter belongs to GameConfig rather than to the scene, so it is cleared by hand before
  // the reload.
  GameConfig::numberPlayLevel = 0;
  world().LoadScene(world().activeSceneName());
}
