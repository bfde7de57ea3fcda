/*
 * Runs the offer of an unlocked item, from its picture to the choice of taking or leaving it.
 * Claiming goes straight to TakeItem when ads are off, and otherwise only from the callback of a
 * completed rewarded video. TakeItem adds the item to the player's items and then moves on to the
 * victory screen, while giving up moves on without adding.
 */
#include "UI/Gift/GiftControl.h"

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Level/UiManager.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// A null model leaves the picture as it was. A sprite that fails to load is logged, and the empty
// sprite is still assigned.
void GiftControl::ApplyModel(UnlockingItem* model) {
  if (!model) return;
  const eng::Sprite sprite = eng::Sprites::Load("UI/Shop/" + model->id);
  if (!sprite) eng::Log::Error("null sprite " + model->id);
  if (unlockingItem) unlockingItem->sprite = sprite;
}

void GiftControl::OnEnable() {
  screens::HidePlayerOverlay();
  StartCoroutine(ShowLoseItButton());
}

void GiftControl::Start() {
  screens::OnClick(claim, *this, &GiftControl::Claim_OnClick);
  screens::OnClick(loseIt, *this, &GiftControl::LoseIt_OnClick);
}

eng::Routine GiftControl::ShowLoseItButton() {
  co_await eng::WaitForSeconds{GameConfig::inGameSettings().timeShowButton};
  if (loseIt) loseIt->gameObject().SetActive(true);
}

void GiftControl::TakeItem() {
  // Once the item is being taken, giving it up must no longer be possible.
  if (loseIt) loseIt->interactable = false;
  if (UnlockingItem* item = model()) {
    // The catalog's own record when it still has the item: the profile's copy
    // lost its group link when it was loaded.
    const ItemData* data = GameConfig::gameData().GetItem(item->id);
    // An item the catalog does not know falls back to the data carried by the model itself.
    if (!data) data = &item->data;
    if (PlayerItemsManager* items = GameConfig::playerData().itemsManager()) items->AddItem(data, true);
  }
  if (UiManager::instance) UiManager::instance->Victory();
}

void GiftControl::Claim_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  if (!GameConfig::inGameSettings().enableAds) {
    TakeItem();
    return;
  }
  eng::AdService* ads = screens::RewardedVideo(world());
  // Without a rewarded video nothing is granted and the screen stays open.
  if (!ads) return;
  // The callback may come after the screen is gone, so it holds a handle and tests it instead of
  // capturing this.
  eng::Ref<GiftControl> self(*this);
  ads->ShowRewardedVideo([self](bool completed) {
    if (!self || !completed) return;
    // A video watched here counts as the one the plain reward would pace.
    GameConfig::numberPlayLevel = 0;
    self->TakeItem();
  });
}

void GiftControl::LoseIt_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  if (UiManager::instance) UiManager::instance->Victory();
}
