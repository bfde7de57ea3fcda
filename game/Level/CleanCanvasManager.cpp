/*
 * Turns the canvas to the camera each frame; a press hands the parent found in Start to the
 * impostor's StartClean routine.
 */
#include "Level/CleanCanvasManager.h"

#include "Level/CameraFacing.h"
#include "Level/PlayerController.h"
#include "engine/core/Log.h"

void CleanCanvasManager::Start() {
  if (eng::Transform* p = transform().parent()) parent = *p;
}

void CleanCanvasManager::Update() { game::FaceMainCamera(transform()); }

void CleanCanvasManager::Clean() {
  eng::Log::Info("Cleannnnnn abc");
  PlayerController* impostor = PlayerController::instance.Get();
  if (!impostor || impostor->cleaning) return;
  StartCoroutine(impostor->StartClean(parent));
}
