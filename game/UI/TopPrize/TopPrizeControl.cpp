/*
 * Builds a grid of chests with the model's item hidden in one of them, and steers the screen by
 * the number of keys left. Chests spend keys on the shared profile, whose change event comes back
 * here and switches between the key display, the video offer and the timed exit. The prize chest
 * reports through its own event, which sets unlockedNewItem_; NoThanks_OnClick reads that flag to
 * choose between the item popup and the win.
 */
#include "UI/TopPrize/TopPrizeControl.h"

#include <vector>

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Level/UiManager.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "UI/TopPrize/ChestControl.h"
#include "Utilities/UI/FitCellSizeGridLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// Without a model or its picture the prize image is left as it was, not blanked.
void TopPrizeControl::ApplyModel(const ItemData* model) {
  if (!model) {
    eng::Log::Info("null model");
    return;
  }
  const eng::Sprite sprite = eng::Sprites::Load("UI/Shop/" + model->name);
  if (!sprite) {
    eng::Log::Error("null sprite: " + model->name);
    return;
  }
  if (topPrizeItem) {
    topPrizeItem->SetEnabled(true);
    topPrizeItem->sprite = sprite;
  }
}

void TopPrizeControl::OnEnable() { screens::HidePlayerOverlay(); }

void TopPrizeControl::Start() {
  eng::Ref<TopPrizeControl> self(*this);
  screens::OnClick(viewVideo, *this, &TopPrizeControl::ViewVideo_OnClick);
  screens::OnClick(noThanks, *this, &TopPrizeControl::NoThanks_OnClick);
  screens::OnClick(close, *this, &TopPrizeControl::Close_OnClick);
  InitChest();
  // The event belongs to the profile, not to this screen, so the listener checks its handle before
  // the call, and OnDestroy removes it by the id kept here.
  keysListener_ = GameConfig::playerData().keysNumberChangedEvent.Add([self](PlayerData& sender, int count) {
    if (self) self->PlayerData_keysNumberChangedEvent(sender, count);
  });
}

void TopPrizeControl::OnDestroy() { GameConfig::playerData().keysNumberChangedEvent.Remove(keysListener_); }

void TopPrizeControl::ClearChestContainer() {
  if (!chestContainer) return;
  // Copied first: destroying detaches children at the end of the frame, but
  // the list must not change under the loop either way.
  const std::vector<eng::Transform*> children = chestContainer->children();
  for (eng::Transform* child : children) world().Destroy(child->gameObject());
}

void TopPrizeControl::InitLayout() {
  if (!chestContainer) return;
  if (auto* fitter = chestContainer->gameObject().GetComponent<FitCellSizeGridLayout>()) {
    fitter->itemPerWidth = static_cast<float>(numberChestPerWidth);
    fitter->itemPerHeight = static_cast<float>(numbeChestPerHeight);
    fitter->Fit();
  }
}

// Each call rebuilds the grid from scratch and draws a new place for the prize.
void TopPrizeControl::InitChest() {
  ClearChestContainer();
  InitLayout();
  if (!chestContainer) return;
  // One draw serves the whole grid, so at most one chest holds the item. A 3 by 3 grid has 9
  // chests and the draw gives 0 to 8.
  const int prizeIndex = eng::Random::Range(0, numberChest());
  eng::Ref<TopPrizeControl> self(*this);
  for (int i = 0; i < numberChest(); ++i) {
    eng::Ref<eng::GameObject> clone = world().Instantiate(ChestControl::kTemplate, chestContainer.Get());
    if (!clone) {
      eng::Log::Error(std::string("Missing template ") + ChestControl::kTemplate);
      // The chests share one template, so a failure ends the loop instead of logging the same
      // error for each of them.
      return;
    }
    auto* chest = clone->GetComponent<ChestControl>();
    if (!chest) continue;
    chest->isItemChest = false;
    // With no model no chest is marked, and they all pay money.
    if (i == prizeIndex && model()) {
      chest->isItemChest = true;
      chest->itemData = model();
      chest->OnUnlockItem.Add([self] {
        if (self) self->ChestControl_OnUnlockItem();
      });
    }
  }
}

void TopPrizeControl::ChestControl_OnUnlockItem() { unlockedNewItem_ = true; }

// Keys in hand bring back the key display and hide both ways out. At zero keys the first time, the
// video is offered at once and the "no thanks" button follows after a delay; once viewedAds_ is
// set, the screen leaves by itself.
void TopPrizeControl::PlayerData_keysNumberChangedEvent(PlayerData&, int) {
  const int held = GameConfig::playerData().numberKeys;
  if (held > 0) {
    if (keys) keys->SetActive(true);
    if (viewVideo) viewVideo->gameObject().SetActive(false);
    if (noThanks) noThanks->gameObject().SetActive(false);
    return;
  }
  if (!viewedAds_) {
    if (keys) keys->SetActive(false);
    if (viewVideo) viewVideo->gameObject().SetActive(true);
    StartCoroutine(ShowButtonNoThanks());
    return;
  }
  eng::Ref<TopPrizeControl> self(*this);
  // The prize flag is read when the second is up, not now. A chest spends its key before it
  // reports its prize, so an item found with the last key still counts.
  StartCoroutine(RunFuncAsync(1.0f, [self] {
    if (self) self->NoThanks_OnClick();
  }));
}

eng::Routine TopPrizeControl::ShowButtonNoThanks() {
  co_await eng::WaitForSeconds{GameConfig::inGameSettings().timeShowButton};
  if (noThanks) noThanks->gameObject().SetActive(true);
}

// The action is taken by value because the coroutine must keep its own copy across the wait; a
// reference to the caller's temporary would dangle by then.
eng::Routine TopPrizeControl::RunFuncAsync(float time, std::function<void()> action) {
  co_await eng::WaitForSeconds{time};
  if (action) action();
}

void TopPrizeControl::ViewVideo_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  viewedAds_ = true;
  // The countdown to the "no thanks" button stops only when a video is shown
  // (or ads are off): with no video to show the screen goes on as it was.
  if (GameConfig::inGameSettings().enableAds && !screens::RewardedVideo(world())) return;
  // A countdown left running would bring the "no thanks" button back after the new keys had hidden
  // it.
  StopAllCoroutines();
  screens::RewardAfterVideo(world(), [] {
    PlayerData& profile = GameConfig::playerData();
    profile.SetKeys(profile.numberKeys + 3);
  });
}

// Serves both the button and the timed exit, which calls it directly, click sound included.
void TopPrizeControl::NoThanks_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  if (!UiManager::instance) return;
  if (unlockedNewItem_) {
    UiManager::instance->ShowItemUnlocked(model(), UNLOCK_TYPE::TOP_PRIZE);
  } else {
    UiManager::instance->win();
  }
}

void TopPrizeControl::Close_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  if (UiManager::instance) UiManager::instance->win();
}
