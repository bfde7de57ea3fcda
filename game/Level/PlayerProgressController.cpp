/*
 * Repositions the bar every frame while it exists; once it is destroyed, both methods do nothing.
 */
#include "Level/PlayerProgressController.h"

#include "Level/OverlayFollower.h"
#include "Level/ProgressBar.h"
#include "engine/scene/World.h"

void PlayerProgressController::Update() {
  if (progressBar) game::PlaceOverHolder(*this, progressBar->gameObject());
}

void PlayerProgressController::DestroyProgressBar() {
  if (progressBar) world().Destroy(progressBar->gameObject());
}
