#include "Level/HandController.h"

#include "Level/PlayerController.h"
#include "MiniGame/PlayerMiniGame.h"
#include "Sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Instance.h"

HandController::HandController() {
  BindMessage("TargetDie", [this] { TargetDie(); });
  BindMessage("EndAttack", [this] { EndAttack(); });
}

void HandController::Awake() { eng::RegisterInstanceOrDestroy(instance, *this); }

void HandController::Start() { anim = GetComponent<eng::Animator>(); }

void HandController::SetVisible(bool visible) { gameObject().SetActive(visible); }

void HandController::performAttack() {
  // The animator comes and goes with the object; fetch it now in case the
  // hand was shown after its first frame.
  if (!anim) anim = GetComponent<eng::Animator>();
  if (!anim) return;
  const bool knife = PlayerController::instance && PlayerController::instance->weaponType == WEAPON_TYPE::KNIFE;
  anim->SetTrigger(knife ? "Attack" : "Shoot");
}

void HandController::performAttackMiniGame() {
  if (!anim) anim = GetComponent<eng::Animator>();
  if (anim) anim->SetTrigger("Attack");
}

void HandController::TargetDie() {
  if (PlayerController::instance) {
    PlayerController::instance->TargetDie();
    return;
  }
  if (PlayerMiniGame::instance) PlayerMiniGame::instance->TargetDie();
  SoundManager::instance().Play("Kill", true);
}

void HandController::EndAttack() {
  if (PlayerController::instance) gameObject().SetActive(false);
}
