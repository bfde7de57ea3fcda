/*
 * Remembers its parent transform at Start and hands it to the player's attack routine when
 * pressed, turning to the camera each frame.
 */
#include "Level/KillCanvasManager.h"

#include "Level/CameraFacing.h"
#include "Level/PlayerController.h"

void KillCanvasManager::Start() {
  if (eng::Transform* p = transform().parent()) parent = *p;
}

void KillCanvasManager::Update() { game::FaceMainCamera(transform()); }

void KillCanvasManager::Attack() {
  if (PlayerController::instance) StartCoroutine(PlayerController::instance->startAttack(parent));
}
