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

void HandController::OnDisable() { attackRunning_ = false; }  // the animator rewinds with it

bool HandController::AttackPending() const {
  return attackRunning_ || (PlayerController::instance && PlayerController::instance->killing);
}

void HandController::SetVisible(bool visible) {
  if (!visible && AttackPending()) return;
  gameObject().SetActive(visible);
}

void HandController::performAttack() {
  // The animator comes and goes with the object; fetch it now in case the
  // hand was shown after its first frame.
  if (!anim) anim = GetComponent<eng::Animator>();
  if (!anim) return;
  const bool knife = PlayerController::instance && PlayerController::instance->weaponType == WEAPON_TYPE::KNIFE;
  anim->SetTrigger(knife ? "Attack" : "Shoot");
  attackRunning_ = true;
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
  attackRunning_ = false;
  // The next attack may already be waiting for this stroke to end.
  if (PlayerController::instance && !PlayerController::instance->killing) gameObject().SetActive(false);
}
