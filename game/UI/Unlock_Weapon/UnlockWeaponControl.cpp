/*
 * Shows a weapon and unlocks it in the player's items in the same step, as soon as the model is
 * applied. The click only hides the popup and opens the start screen, so the grant does not depend
 * on it.
 */
#include "UI/Unlock_Weapon/UnlockWeaponControl.h"

#include "Config/GameConfig.h"
#include "Level/UiManager.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void UnlockWeaponControl::ApplyModel(const ItemData* model) {
  if (!model) return;
  // The path ends in the level, as on the upgrade cards; a newly unlocked weapon is shown at level
  // 0.
  const eng::Sprite sprite = eng::Sprites::Load("UI/Upgrade/" + model->id + "/0");
  // Granted before anything is shown, so a missing picture cannot cost the weapon.
  if (PlayerItemsManager* items = GameConfig::playerData().itemsManager()) items->UnlockItem(model->id);
  if (!sprite) {
    eng::Log::Error("null sprite: " + model->id);
    return;
  }
  if (unlockItem) unlockItem->sprite = sprite;
}

void UnlockWeaponControl::OnEnable() { SoundManager::instance().Play("Magical", false); }

void UnlockWeaponControl::OnPointerClick(eng::PointerEvent&) {
  gameObject().SetActive(false);
  if (UiManager::instance) UiManager::instance->ShowStartUI();
}
