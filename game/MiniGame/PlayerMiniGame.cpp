/*
 * Moves the impostor with the joystick in the fixed step, starts the game on the first sideways
 * push and turns a fruit's touch into an attack. The trigger only remembers the fruit and starts
 * the attack; TargetDie later slashes it and raises the manager's count.
 */
#include "MiniGame/PlayerMiniGame.h"

#include "Level/HandController.h"
#include "MiniGame/FruitController.h"
#include "MiniGame/MiniGameManager.h"
#include "engine/anim/Animator.h"
#include "engine/input/Joystick.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instance.h"

void PlayerMiniGame::Awake() { eng::RegisterInstance(instance, *this); }

void PlayerMiniGame::Start() {
  startPosX = transform().position().x;
  anim = GetComponent<eng::Animator>();
}

void PlayerMiniGame::FixedUpdate() {
  MiniGameManager* manager = MiniGameManager::instance.Get();
  if (!manager || manager->gameState == MiniGameManager::GameState::END || !joystick) return;
  const float h = joystick->Horizontal();
  if (h == 0) return;
  if (!gameStart) {
    gameStart = true;
    manager->StartGame();
  }
  eng::Vec3 p = transform().position();
  // The stick sets a place, not a speed: with the middle at 0, h = 0.5 gives x = 0.675. A centred
  // stick returns earlier, so the impostor stays where it was.
  p.x = startPosX + h * rangeMovement;
  transform().SetPosition(p);
}

void PlayerMiniGame::OnTriggerEnter(eng::Collider& other) {
  const MiniGameManager* manager = MiniGameManager::instance.Get();
  if (!other.gameObject().CompareTag("Fruit") || (manager && manager->gameState == MiniGameManager::GameState::END))
    return;
  if (anim) anim->SetTrigger("Attack");
  if (HandController::instance) HandController::instance->performAttackMiniGame();
  currentTarget = other.gameObject();
}

void PlayerMiniGame::TargetDie() {
  if (!currentTarget || currentTarget->destroying()) return;
  if (auto* fruit = currentTarget->GetComponent<FruitController>()) fruit->Slashed();
  if (MiniGameManager::instance) ++MiniGameManager::instance->numberFruits;
}
