/*
 * Collects the key when a collider belonging to the player enters its trigger.
 */
#include "MainGame/KeyController.h"

#include "Config/GameConfig.h"
#include "Level/PlayerController.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

void KeyController::OnTriggerEnter(eng::Collider& other) {
  // A second collider entering before the object is gone must not count the key twice.
  if (gameObject().destroying() || !other.GetComponentInParent<PlayerController>()) return;
  SoundManager::instance().Play("Key Prize", false);
  PlayerData& profile = GameConfig::playerData();
  // At 3 keys the pickup is still used up, but the count stays.
  if (profile.numberKeys <= 2) profile.SetKeys(profile.numberKeys + 1);
  world().Destroy(gameObject());
}
