/*
 * Turns a won item into one picture and one way onward. ApplyModel reads unlockType to choose
 * between the use and the claim button and then loads the picture, so the type must be set before
 * the model. The button handlers pass control on to UiManager, if there is one; neither of them
 * calls Close.
 */
#include "UI/ItemUnlocked/ItemUnlockedControl.h"

#include <memory>

#include "Config/GameConfig.h"
#include "Level/UiManager.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/ItemData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ItemUnlockedControl::ShowButtonsFor(UNLOCK_TYPE type) {
  const bool fromTopPrize = type == UNLOCK_TYPE::TOP_PRIZE;
  if (claim) claim->gameObject().SetActive(!fromTopPrize);
  if (useIt) useIt->gameObject().SetActive(fromTopPrize);
}

void ItemUnlockedControl::ApplyModel(const ItemData* model) {
  // The switcher writes the type field just before the model.
  ShowButtonsFor(unlockType);
  // The buttons are set by now, so a missing item still leaves one to press; the picture stays as
  // it was.
  if (!model) {
    eng::Log::Error("null model");
    return;
  }
  if (itemUnlocked) itemUnlocked->sprite = eng::Sprites::Load("UI/Shop/" + model->name);
}

void ItemUnlockedControl::OnEnable() { SoundManager::instance().Play("Magical", false); }

void ItemUnlockedControl::Start() {
  screens::OnClick(useIt, *this, &ItemUnlockedControl::UseIt_OnClick);
  screens::OnClick(claim, *this, &ItemUnlockedControl::Claim_Onclick);
}

void ItemUnlockedControl::Show() { gameObject().SetActive(true); }
void ItemUnlockedControl::Close() { gameObject().SetActive(false); }

void ItemUnlockedControl::Claim_Onclick() {
  SoundManager::instance().Play("Mouse Click", false);
  switch (unlockType) {
    case UNLOCK_TYPE::LUCKY_SPIN: {
      // A fresh wheel without the item just won; the free spin counts as used
      // now, and the video spins used today stay used.
      GameConfig::SetLuckySpinData(
          std::make_unique<LuckySpinData>(LuckySpinData::CreateNextWheel(GameConfig::luckySpinData())));
      // Fetched only after the swap: the record that CreateNextWheel read has been replaced, and a
      // reference taken earlier would not be the new wheel.
      LuckySpinData& spin = GameConfig::luckySpinData();
      spin.ResetNewLastTimeSpin();
      if (UiManager::instance) UiManager::instance->ShowLuckySpin(&spin);
      break;
    }
    case UNLOCK_TYPE::DAILY_REWARD:
      if (UiManager::instance) UiManager::instance->ShowDailyReward(&GameConfig::playerDailyRewardData());
      break;
    case UNLOCK_TYPE::TOP_PRIZE: break;
  }
}

void ItemUnlockedControl::UseIt_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  // The item is put on before win() runs, so the win already finds it in use.
  if (PlayerItemsManager* items = GameConfig::playerData().itemsManager()) items->UseItem(model());
  if (UiManager::instance) UiManager::instance->win();
}
