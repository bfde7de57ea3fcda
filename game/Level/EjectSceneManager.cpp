/*
 * Types the loss headline out letter by letter while a sound plays, and logs which retry was
 * pressed. AfterStart empties the text before starting the routine.
 */
#include "Level/EjectSceneManager.h"

#include "Sound/SoundManager.h"
#include "Utilities/StatisticInitiation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void EjectSceneManager::OnPowerRetryShown() {
  if (powerRetryDesc) powerRetryDesc->SetActive(true);
}

void EjectSceneManager::AfterStart() {
  if (imposterEject) imposterEject->text.clear();
  StartCoroutine(TextAnimation());
}

void EjectSceneManager::OnRetryPressed() { StatisticInitiation::Log("Result", "Loose", "Retry"); }
void EjectSceneManager::OnPowerRetryPressed() { StatisticInitiation::Log("Result", "Loose", "Retry Power"); }

eng::Routine EjectSceneManager::TextAnimation() {
  std::string shown;
  SoundManager::instance().Play("TitTit", false);
  for (char c : imposterEjectText) {
    // The wait comes before each character, so the 29 of the headline take at least 1.45 seconds.
    co_await eng::WaitForSeconds{0.05};
    shown.push_back(c);
    if (imposterEject) imposterEject->text = shown;
  }
  SoundManager::instance().Stop("TitTit");
}

void EjectSceneManager::OnDestroy() {
  // Leaving mid-headline would otherwise skip the routine's own Stop.
  if (SoundManager::_instance) SoundManager::_instance->Stop("TitTit");
}
