/*
 * Borrows the main camera while the component is enabled. OnEnable saves the camera's zoom and
 * switches the follow camera off, Frame places the camera every LateUpdate, and OnDisable undoes
 * both. A set `camera_` marks the loan: if OnEnable found no camera or player, the other methods
 * do nothing.
 */
#include "UI/PlayerItems/CharacterPreview.h"

#include "Level/CamerController.h"
#include "Level/PlayerController.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

void CharacterPreview::OnEnable() {
  eng::Camera* camera = eng::Camera::main(world());
  if (!camera || !PlayerController::instance) return;
  camera_ = eng::Ref<eng::Camera>(*camera);
  savedSize_ = camera->orthographicSize;
  camera->orthographicSize = orthographicSize;
  if (CamerController::instance) CamerController::instance->SetEnabled(false);
  Frame();
}

void CharacterPreview::OnDisable() {
  if (!camera_) return;
  camera_->orthographicSize = savedSize_;
  camera_.Reset();
  // The follow camera glides back to the impostor from here.
  if (CamerController::instance) CamerController::instance->SetEnabled(true);
}

void CharacterPreview::LateUpdate() { Frame(); }

void CharacterPreview::Frame() {
  if (!camera_ || !PlayerController::instance) return;
  const eng::Vec3 at = PlayerController::instance->transform().position();
  const float unitsPerPixel = 2.0f * orthographicSize / static_cast<float>(eng::Screen::kHeight);
  const eng::Vec3 was = camera_->transform().position();
  // Up on the screen is forward (+z) on the floor.
  camera_->transform().SetPosition({at.x, was.y, at.z - screenRise * unitsPerPixel});
}
