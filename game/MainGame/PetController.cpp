/*
 * Sends the pet toward the player's pet point every frame, and sets its facing and animation by
 * the distance left. While the game waits to start, the pet is put right on the point instead of
 * walking there.
 */
#include "MainGame/PetController.h"

#include "Level/GameManager.h"
#include "Level/PlayerController.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

void PetController::Update() {
  if (!agent) agent = GetComponent<eng::NavMeshAgent>();
  const PlayerController* player = PlayerController::instance.Get();
  if (!player || !player->petTransform) return;
  const eng::Vec3 point = player->petTransform->position();
  if (GameManager::instance && GameManager::instance->currentState == GameManager::GameState::wait) {
    if (agent) {
      agent->Warp(point);
    } else {
      transform().SetPosition(point);
    }
  }
  if (agent) agent->SetDestination(point);
  const float distance = eng::Distance(transform().position(), point);
  // Aiming at the pet's own height keeps it from tilting, and within 2 units it keeps its heading
  // instead of twitching.
  if (distance > 2.0f) transform().LookAt({point.x, transform().position().y, point.z});
  if (auto* anim = GetComponent<eng::Animator>()) anim->SetFloat("Speed", distance > 1.0f ? 1.0f : -1.0f);
}
