/*
 * Keeps one occupancy flag per vent, switched by trigger events from colliders that come with a
 * PlayerController; VentManager reads it to leave that vent out.
 */
#include "MainGame/VentController.h"

#include "Level/PlayerController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

void VentController::OnTriggerEnter(eng::Collider& other) {
  eng::Log::Info("vent trigger: " + other.gameObject().name());
  if (other.GetComponent<PlayerController>()) isTriggerPlayer = true;
}

void VentController::OnTriggerExit(eng::Collider& other) {
  if (other.GetComponent<PlayerController>()) isTriggerPlayer = false;
}
