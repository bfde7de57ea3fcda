/*
 * Turns the level's state into two signals: a colour beat on the task bar's fill and a banner
 * raised once. Start keeps the fill's resting colour, which Update blends from and later restores.
 * Update polls the bar and then the crewmates each frame until Warn sets `warned_`; after that the
 * scan stops and the bar's beat and the banner's throb go on.
 */
#include "UI/InGame/LossWarning.h"

#include <cmath>

#include "Level/CrewMateManager.h"
#include "Level/NpcController.h"
#include "Sound/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void LossWarning::Start() {
  if (taskFill) fillColor_ = taskFill->color;
  if (banner) banner->SetActive(false);
}

void LossWarning::Update() {
  const float t = static_cast<float>(world().time().time);
  // The task bar: calm, then a red beat of about two pulses a second.
  const bool pulse = taskBar && taskBar->value() >= kPulseFrom;
  if (taskFill) {
    if (pulse) {
      const float beat = 0.5f + 0.5f * std::sin(t * 12.0f);
      const eng::Color hot = eng::Color::Rgb(255, 70, 60);
      taskFill->color = {fillColor_.r + (hot.r - fillColor_.r) * beat, fillColor_.g + (hot.g - fillColor_.g) * beat,
                         fillColor_.b + (hot.b - fillColor_.b) * beat, fillColor_.a};
    } else if (pulsing_) {
      taskFill->color = fillColor_;
    }
  }
  // Remembered for the next frame, so the resting colour is written back once, when the bar falls
  // below the threshold.
  pulsing_ = pulse;

  if (banner && warned_) {
    const float s = 1.0f + 0.06f * std::sin(t * 10.0f);
    banner->transform().SetLocalScale({s, s, 1});
  }
  if (warned_) return;
  const CrewMateManager* crew = CrewMateManager::instance.Get();
  // An empty crew must stop here: `allEnded` starts true and would raise the banner at once.
  if (!crew || crew->crewmates.empty()) return;
  bool allEnded = true;
  for (const auto& c : crew->crewmates) {
    const NpcController* npc = c ? c->GetComponent<NpcController>() : nullptr;
    if (!npc) continue;
    if (npc->detectedImposter()) {
      Warn("REPORTED!", false);
      return;
    }
    allEnded = allEnded && npc->tasksEnded;
  }
  if (allEnded) Warn("TASKS COMPLETE", true);
}

void LossWarning::Warn(const char* why, bool sound) {
  warned_ = true;
  if (bannerText) bannerText->text = why;
  if (banner) banner->SetActive(true);
  if (sound) SoundManager::instance().Play("Report", false);
}
