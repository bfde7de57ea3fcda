/*
 * Re-places the held button every update, which also activates a freshly cloned one.
 */
#include "Level/PlayerButtonController.h"

#include "Level/OverlayFollower.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

void PlayerButtonController::Update() {
  if (button) game::PlaceOverHolder(*this, button->gameObject());
}

void PlayerButtonController::DestroyButton() {
  // A button already being destroyed is left alone, so repeat calls do nothing.
  if (!button || button->gameObject().destroying()) return;
  world().Destroy(button->gameObject());
  eng::Log::Info("Destroy Button");
}
