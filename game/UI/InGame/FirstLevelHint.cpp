#include "UI/InGame/FirstLevelHint.h"

#include <cmath>

#include "Config/GameConfig.h"
#include "Level/CrewMateManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerButtonController.h"
#include "Models/PlayerData.h"
#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void FirstLevelHint::Start() {
  active_ = GameConfig::playerData().level == 0;
  crewAtStart_ = CrewMateManager::instance ? CrewMateManager::instance->totalCrewmate : 0;
  if (!active_) Hide();
  if (pointer) pointer->gameObject().SetActive(false);
  if (auto* rect = dragText ? dragText->GetComponent<eng::RectTransform>() : nullptr)
    dragRest_ = rect->anchoredPosition();
}

void FirstLevelHint::KeepClearOfTheStick() {
  auto* rect = dragText ? dragText->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) return;
  const eng::Vec2 anchored = rect->anchoredPosition();
  // The canvas is the logical screen, unit for unit.
  const float restY = rect->ScreenRect().center().y - (anchored.y - dragRest_.y);
  eng::Vec2 want = dragRest_;
  const eng::Joystick* stick = joystick.Get();
  if (stick && stick->isHeld()) {
    const eng::Vec2 c = stick->center();
    // The ring's band of the screen, with a little air on each side.
    const float reach = stick->radius + rect->ScreenRect().height * 0.5f + 12;
    if (std::fabs(c.y - restY) < reach) want.y = dragRest_.y + (c.y + reach - restY);
  }
  if (anchored != want) rect->SetAnchoredPosition(want);
}

void FirstLevelHint::Hide() {
  active_ = false;
  if (dragText) dragText->SetActive(false);
  if (pointer) pointer->gameObject().SetActive(false);
}

void FirstLevelHint::LateUpdate() {
  if (!active_) return;
  const CrewMateManager* crew = CrewMateManager::instance.Get();
  if (!crew) return;
  if (crew->totalCrewmate < crewAtStart_) {  // the first kill: the player knows
    Hide();
    return;
  }
  KeepClearOfTheStick();
  // A kill button is the button over a living crewmate that has not raised the alarm.
  const eng::Button* kill = nullptr;
  for (const auto& c : crew->crewmates) {
    const NpcController* npc = c ? c->GetComponent<NpcController>() : nullptr;
    if (!npc || npc->isDead || npc->detectedImposter() || !npc->playerButtonController) continue;
    const eng::Button* b = npc->playerButtonController->button.Get();
    if (b && b->gameObject().activeInHierarchy()) kill = b;
  }
  if (!pointer) return;
  if (!kill) {
    pointer->gameObject().SetActive(false);
    return;
  }
  const eng::Rect r = kill->GetComponent<eng::RectTransform>()->ScreenRect();
  const float bob = 8.0f * std::sin(static_cast<float>(world().time().time) * 6.0f);
  // Beside the button, pointing at it: over it, other stacked buttons may be.
  pointer->gameObject().transform().SetPosition({r.xMin() - 44 + bob, r.center().y, 0});
  pointer->gameObject().SetActive(true);
}
