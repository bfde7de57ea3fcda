/*
 * Turns a tap into one paid opening: Open checks the key count and the unlocked_ latch, takes a
 * key, then follows either the item branch, which ends in OnUnlockItem, or the money branch. Both
 * branches write straight to the shared player profile.
 */
#include "UI/TopPrize/ChestControl.h"

#include "Config/GameConfig.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Sound/SoundManager.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

PlayerData& ChestControl::playerData() { return GameConfig::playerData(); }

void ChestControl::OnPointerClick(eng::PointerEvent&) { Open(); }

void ChestControl::Open() {
  PlayerData& profile = playerData();
  if (profile.numberKeys == 0 || unlocked_) return;
  unlocked_ = true;
  SoundManager::instance().Play("Open Prize", true);
  if (chestImage) chestImage->SetActive(false);
  profile.SetKeys(profile.numberKeys - 1);
  // A chest marked for the item but given no itemData falls through to the money branch, so the
  // key still buys something.
  if (isItemChest && itemData) {
    if (unlockedMoney) unlockedMoney->SetActive(false);
    if (unlockedItem) unlockedItem->SetActive(true);
    if (itemImage) itemImage->sprite = eng::Sprites::Load("UI/Shop/" + itemData->name);
    if (PlayerItemsManager* items = profile.itemsManager()) items->AddItem(itemData, true);
    OnUnlockItem.Invoke();
    return;
  }
  if (unlockedMoney) unlockedMoney->SetActive(true);
  if (unlockedItem) unlockedItem->SetActive(false);
  // A draw of 7 pays 70.
  const int amount = eng::Random::Range(1, 99) * 10;
  if (moneyBonus) moneyBonus->text = std::to_string(amount);
  profile.AddMoney(amount);
}
