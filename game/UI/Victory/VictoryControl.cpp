#include "UI/Victory/VictoryControl.h"

#include "Models/PlayerItem.h"
#include "Models/PlayerItemsManager.h"

#include <algorithm>

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Config/LevelCount.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "UI/StartGame/LevelsDoneCard.h"
#include "Utilities/FluxaExt.h"
#include "Utilities/StatisticInitiation.h"
#include "Utilities/UI/ButtonExt.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void VictoryControl::ApplyModel(UnlockingItem* model) {
  if (!model) {
    // Nothing is left to unlock: no progress to show.
    if (progress) progress->SetActive(false);
    return;
  }
  // Read before a new unlocking item may take this one's place in the profile.
  const std::string id = model->id;
  const int percentage = model->percentage;
  const eng::Sprite sprite = eng::Sprites::Load("UI/Shop/" + id);
  if (!sprite) eng::Log::Error("null sprite " + id);
  if (itemUnlocking) itemUnlocking->sprite = sprite;
  if (won) won->SetActive(percentage == 100);
  if (wonItem) wonItem->sprite = sprite;
  if (wonCaption && percentage == 100) {
    // Claimed, or given up on the gift screen.
    const PlayerItemsManager* items = GameConfig::playerData().itemsManager();
    const PlayerItem* item = items ? items->GetItem(id) : nullptr;
    wonCaption->text = item && item->owned ? "ITEM UNLOCKED" : "ITEM LEFT BEHIND";
  }
  if (percentage == 100) {
    // The gift screen has settled this one; the next win works on a new item.
    GameConfig::playerData().CreateNewUnLockingItem();
    if (progress) progress->SetActive(false);
  }
  const float fraction = static_cast<float>(percentage) / 100.0f;
  // The two images run opposite ways. At 40 percent the bar is filled to 0.4, while fillItem,
  // which shrinks as progress grows, stands at 0.6.
  if (fillItem) fillItem->fillAmount = 1.0f - fraction;
  if (progressBar) progressBar->fillAmount = fraction;
  if (progressValue) progressValue->text = std::to_string(percentage) + "%";
}

void VictoryControl::OnEnable() {
  // When this returns false, the sound, the rating offer and the button countdown are all skipped.
  if (!screens::HidePlayerOverlay()) return;
  SoundManager::instance().Play("Level Up", false);
  PlayerData& profile = GameConfig::playerData();
  const int level = profile.level;
  const bool offered =
      std::find(profile.ratedLevels.begin(), profile.ratedLevels.end(), level) != profile.ratedLevels.end();
  // Levels count from 0, so stored levels 4, 9 and 14 qualify, the fifth, tenth and fifteenth as
  // the player sees them. A player who has rated is not asked again.
  if (!offered && !profile.rated && (level + 1) % 5 == 0) {
    // Recorded and saved before the popup opens, so the same level does not ask twice, even if the
    // game is closed while the popup is up.
    profile.ratedLevels.push_back(level);
    profile.Save();
    if (UiManager::instance) UiManager::instance->ShowRatePopup();
  }
  StartCoroutine(ShowReciveMoneyButton());
}

void VictoryControl::Start() {
  // A win ends the losing streak the retry screens count.
  GameConfig::loseCount = 0;
  GameConfig::powerRetryMode = false;
  const InGameSettings& settings = GameConfig::inGameSettings();
  eng::Ref<VictoryControl> self(*this);
  if (viewVideoButton) {
    ButtonExt::SetTextButton(*viewVideoButton, std::to_string(settings.bonusViewVideoMoneyLevel));
    screens::OnClick(viewVideoButton, *this, &VictoryControl::ViewVideoButton_OnClick);
  }
  if (reciveMoneyButton) {
    ButtonExt::SetTextButton(*reciveMoneyButton, std::to_string(settings.bonusMoneyLevel));
    screens::OnClick(reciveMoneyButton, *this, &VictoryControl::ReciveMoneyButton_OnClick);
  }
  moneyCounter_.Fill(world(), money);
  // This is the way off the screen after a reward; the handle check covers a screen destroyed
  // while the count is still running.
  moneyCounter_.Attach(kCountUpSeconds, [self] {
    if (self) self->StartCoroutine(self->LoadNextSceneCo());
  });
}

// Ends the tie between the counter and this screen, matching the Attach in Start.
void VictoryControl::OnDestroy() { moneyCounter_.Detach(); }

eng::Routine VictoryControl::ShowReciveMoneyButton() {
  co_await eng::WaitForSeconds{GameConfig::inGameSettings().timeShowButton};
  if (reciveMoneyButton) reciveMoneyButton->gameObject().SetActive(true);
}

// The extra second leaves the final amount on show before the scene changes.
eng::Routine VictoryControl::LoadNextSceneCo() {
  co_await eng::WaitForSeconds{1.0};
  LoadNextScene();
}

void VictoryControl::LockButtons() {
  if (viewVideoButton) viewVideoButton->interactable = false;
  if (reciveMoneyButton) reciveMoneyButton->interactable = false;
}

void VictoryControl::ReciveMoneyButton_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  ++GameConfig::numberPlayLevel;
  LockButtons();
  const InGameSettings& settings = GameConfig::inGameSettings();
  if (GameConfig::numberPlayLevel < settings.numberLevelShowAds) {
    StatisticInitiation::Log("Result", "Win", "Coin");
    PayReward(startRecivePosition.Get(), settings.bonusMoneyLevel);
    return;
  }
  GameConfig::numberPlayLevel = 0;
  // The paced ad pays the plain reward however it ends, and it is shown
  // whatever the ads switch says. It earns nothing the button would not pay
  // anyway, so it is a full-screen ad that promises no reward.
  eng::Ref<VictoryControl> self(*this);
  auto pay = [self] {
    if (!self) return;
    StatisticInitiation::Log("Result", "Win", "Coin");
    self->PayReward(self->startRecivePosition.Get(), GameConfig::inGameSettings().bonusMoneyLevel);
  };
  if (auto* ads = world().GetSystem<eng::AdService>()) {
    ads->ShowInterstitial(pay);
  } else {
    pay();  // no ad service at all: nothing would ever answer
  }
}

void VictoryControl::ViewVideoButton_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  StatisticInitiation::Log("Result", "Win", "Ads coin");
  // Paying locks both buttons (the money effect does).
  eng::Ref<VictoryControl> self(*this);
  screens::RewardAfterVideo(world(), [self] {
    if (self)
      self->PayReward(self->startViewVideoPosition.Get(), GameConfig::inGameSettings().bonusViewVideoMoneyLevel);
  });
}

void VictoryControl::PayReward(eng::Transform* start, int amount) {
  PlayerData& profile = GameConfig::playerData();
  profile.SetLevel(profile.level + 1);
  CreateMoneyEffect(start, destination.Get(), 20);
  profile.AddMoney(amount);
  SoundManager::instance().Play("Magical", true);
}

void VictoryControl::CreateMoneyEffect(eng::Transform* start, eng::Transform* end, int amount) {
  LockButtons();
  // The buttons are locked even when an end point is missing and no coins fly; PayReward still
  // adds the money.
  if (!start || !end) return;
  FluxaExt::CreateMoneyEffect(world(), kMoneyEffectTemplate, *start, *end, transform(), 1.0f, 150.0f, amount, 0.2f);
}

// Takes the level after the win, counted from 0, while scene names count from 1. With a multiplier
// of 5 and enough levels, a raised level of 8 gives "Level_9" and 9 gives "MiniGame". A multiplier
// of 0 turns the mini games off and also keeps the remainder from dividing by zero. The level
// count is tested first, so running past the end leads to "Level_1" whatever the multiplier.
std::string VictoryControl::NextSceneName(int raisedLevel, int bonusLevelMultiplier) {
  const int next = raisedLevel + 1;
  if (next > game::kLevelCount) return "Level_1";
  if (bonusLevelMultiplier != 0 && next % bonusLevelMultiplier == 0) return "MiniGame";
  return "Level_" + std::to_string(next);
}

void VictoryControl::LoadNextScene() {
  PlayerData& profile = GameConfig::playerData();
  const std::string scene = NextSceneName(profile.level, GameConfig::inGameSettings().bonusLevelMultiplier);
  // After the last level scene the game starts over at the first.
  // After the last level scene the game starts over at the first, and the
  // start screen first says that every level is won.
  if (profile.level + 1 > game::kLevelCount) {
    profile.SetLevel(0);
    LevelsDoneCard::MarkPending();
  }
  world().LoadScene(scene);
}
