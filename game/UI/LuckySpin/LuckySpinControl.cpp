/*
 * Draws a wheel sector, turns the wheel to it over time and pays what stands there.
 * FreeSpin_OnClick and AdsTurnSpin write the used spin to the record, then TurnSpin draws and
 * SpinTo sets the target. From then on Update drives RunSpin until FinishSpin reads the sector
 * back from the angle and pays. Button states and the countdown come from the record in GameConfig
 * while the sectors and the pay come from the model, so both must be the same wheel.
 */
#include "UI/LuckySpin/LuckySpinControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Level/UiManager.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Sound/SoundManager.h"
#include "UI/LuckySpin/RewardControl.h"
#include "UI/ScreenSupport.h"
#include "Utilities/DateTimeExtension.h"
#include "Utilities/FluxaExt.h"
#include "Utilities/StatisticInitiation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Sorts the sectors into two lists of wheel indices, which TurnSpin draws from. Both are emptied
// before the null check, so without a model there is nothing to draw and no spin starts.
void LuckySpinControl::ApplyModel(LuckySpinData* model) {
  rewardsMoney.clear();
  rewardsItem.clear();
  eng::Log::Info("apply model");
  if (!model) return;
  // The wheel never offers what the player has come to own since it was made.
  if (model->ReplaceOwnedItemSectors()) model->Save();
  // Stops at the shorter of the two lists: a sector with no place in `rewards` never enters a
  // pool, so it can't be drawn.
  for (std::size_t i = 0; i < rewards.size() && i < model->spinRewardsData.size(); ++i) {
    SpinRewardData& sector = model->spinRewardsData[i];
    if (rewards[i]) rewards[i]->SetModel(&sector);
    (sector.type == SpinRewardData::kItem ? rewardsItem : rewardsMoney).push_back(static_cast<int>(i));
  }
  ShowVideoSpinsLeft();
}

int LuckySpinControl::sectorAngle() const { return rewards.empty() ? 0 : 360 / static_cast<int>(rewards.size()); }

void LuckySpinControl::OnEnable() {
  popupPending_ = false;  // a routine cut short by hiding the screen never clears it
  if (!wired_) {
    wired_ = true;
    screens::OnClick(back, *this, &LuckySpinControl::Back_OnClick);
    screens::OnClick(freeSpin, *this, &LuckySpinControl::FreeSpin_OnClick);
    screens::OnClick(viewVideoToSpin, *this, &LuckySpinControl::ViewVideoToSpin_OnClick);
  }
  InitButton();
}

void LuckySpinControl::Start() {
  InitButton();
  moneyCounter_.Fill(world(), money);
  moneyCounter_.Attach(kCountUpSeconds, [] {});
  ShowVideoSpinsLeft();
}

void LuckySpinControl::OnDestroy() { moneyCounter_.Detach(); }

void LuckySpinControl::InitButton() {
  const LuckySpinData& data = GameConfig::luckySpinData();
  const bool canFree = data.CanFreeSpin();
  if (viewVideoToSpin) viewVideoToSpin->interactable = data.dailySpinRemaining > 0;
  if (freeSpin) freeSpin->interactable = canFree;
  ShowCountdownChildren(!canFree);
  // A new wheel made elsewhere (an item claimed from the popup) brings its own
  // allowance: show the record's, not the last one counted here.
  ShowVideoSpinsLeft();
  GetTimeForNextFreeSpin();
}

void LuckySpinControl::ShowVideoSpinsLeft() {
  if (viewVideoRemainingSpin)
    viewVideoRemainingSpin->text = "Daily: " + std::to_string(GameConfig::luckySpinData().dailySpinRemaining);
}

void LuckySpinControl::ShowCountdownChildren(bool shown) {
  if (!timeRemainingFreeSpinGO) return;
  for (eng::Transform* child : timeRemainingFreeSpinGO->transform().children()) child->gameObject().SetActive(shown);
}

// Also rewrites the countdown text on each call. With 5025 seconds left, hours is 1, the rest is
// 1425, minutes 23 and seconds 45; the text folds the hour in and reads "83m: 45s".
LuckySpinControl::Countdown LuckySpinControl::GetTimeForNextFreeSpin() {
  const double remaining = LuckySpinData::kFreeSpinSeconds -
                           DateTimeExtension::GetDifferenceSeconds(GameConfig::luckySpinData().lastTimeFreeSpin);
  Countdown c;
  c.hours = static_cast<int>(remaining) / 3600;
  const double inHour = std::fmod(remaining, 3600.0);
  c.minutes = static_cast<int>(inHour / 60);
  c.seconds = static_cast<int>(std::fmod(inHour, 60.0));
  const int shownMinutes = c.hours < 1 ? c.minutes : c.hours * 60 + c.minutes;
  if (timeRemainingFreeSpin)
    timeRemainingFreeSpin->text = std::to_string(shownMinutes) + "m: " + std::to_string(c.seconds) + "s";
  return c;
}

void LuckySpinControl::Update() {
  if (startedSpin) RunSpin(world().time().deltaTime);
  const Countdown c = GetTimeForNextFreeSpin();
  // The free spin is due again. A frame that skipped the moment (a long
  // stall) still unlocks it, or the button would stay locked for good.
  const bool dueButLocked = freeSpin && !freeSpin->interactable && GameConfig::luckySpinData().CanFreeSpin();
  // The casts drop fractions, so the sum is 0 within a second of the due moment on either side,
  // and InitButton may run for several frames. CanFreeSpin decides there whether the button opens.
  if (c.hours + c.minutes + c.seconds == 0 || dueButLocked) InitButton();
}

void LuckySpinControl::TurnSpin() {
  SoundManager::instance().Play("Spin1", false);
  // Upper bounds are exclusive here, so r is 0 to 100: with a rate of 30, the values 0 to 29 ask
  // for an item.
  const int r = eng::Random::Range(0, 101);
  const bool wantItem = r < itemRateAppearance;
  const std::vector<int>* pool = wantItem ? &rewardsItem : &rewardsMoney;
  // A wheel without item sectors (everything owned) still pays.
  if (pool->empty()) pool = wantItem ? &rewardsMoney : &rewardsItem;
  if (pool->empty() || sectorAngle() == 0) {
    eng::Log::Error("The wheel has no sectors to spin to");
    SoundManager::instance().Stop("Spin1");
    return;
  }
  const int k = (*pool)[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool->size())))];
  const int turns = eng::Random::Range(4, 7);
  SpinTo(k, turns);
}

void LuckySpinControl::SpinTo(int k, int turns) {
  startedSpin = true;
  currentLerpRotationTime = 0;
  // With 45 degree sectors, k = 3 and 5 turns give -(135 + 1800) = -1935. TurnSpin draws at least
  // 4 turns and startAngle stays above -360, so its spins all run the same way.
  finalAngle = -static_cast<float>(sectorAngle() * k + turns * 360);
}

void LuckySpinControl::RunSpin(float deltaTime) {
  currentLerpRotationTime += deltaTime;
  // The end is settled before the last move: FinishSpin sets the time to exactly kSpinSeconds, the
  // easing becomes 1 and MoveWheel lands on finalAngle, however long the frame was and although
  // startAngle has already changed.
  if (currentLerpRotationTime > kSpinSeconds) FinishSpin();
  MoveWheel();
}

void LuckySpinControl::MoveWheel() {
  const float x = currentLerpRotationTime / kSpinSeconds;
  // Starts and stops gently: x = 0.25 gives about 0.10, 0.5 gives 0.5 and 1 gives 1. The clamp
  // keeps rounding from carrying the wheel past its end.
  const float eased = std::clamp(x * x * x * (x * (6 * x - 15) + 10), 0.0f, 1.0f);
  const float angle = startAngle + (finalAngle - startAngle) * eased;
  if (circle) circle->transform().SetLocalEulerAngles({0, 0, -angle});
}

void LuckySpinControl::FinishSpin() {
  SoundManager::instance().Stop("Spin1");
  SoundManager::instance().Play("Spin2", false);
  currentLerpRotationTime = kSpinSeconds;
  startedSpin = false;
  // fmod keeps the sign, so -1935 becomes -135, and 135 / 45 gives back sector 3. The angles are
  // whole degrees, so float holds them exactly.
  startAngle = std::fmod(finalAngle, 360.0f);
  const int index = sectorAngle() > 0 ? static_cast<int>(-startAngle / static_cast<float>(sectorAngle())) : 0;
  const SpinRewardData* sector = model() ? model()->GetRewardByIndex(index) : nullptr;
  if (sector && sector->type == SpinRewardData::kMoney) {
    PlayerData& profile = GameConfig::playerData();
    profile.AddMoney(sector->moneyBonus);
    if (startPosition && destination)
      FluxaExt::CreateMoneyEffect(world(), kMoneyEffectTemplate, *startPosition, *destination, transform(), 0.5f,
                                  100.0f, 10, 0.2f);
  } else if (sector) {
    const ItemData* item = GameConfig::gameData().GetItem(sector->itemId);
    PlayerData& profile = GameConfig::playerData();
    if (PlayerItemsManager* items = profile.itemsManager(); items && item) {
      items->AddItem(item, true);
      // An entry that was already there only changes in memory: keep the prize.
      profile.Save();
    }
    if (item) {
      // startedSpin is already false, so this flag alone keeps Busy() true through the delay;
      // ShowItemUnlockedCo clears it.
      popupPending_ = true;
      StartCoroutine(ShowItemUnlockedCo(kItemPopupDelay, item));
    } else {
      eng::Log::Error("Wheel item unknown to the catalog: " + sector->itemId);
    }
  }
  SoundManager::instance().Play("Magical", true);
}

void LuckySpinControl::FreeSpin_OnClick() {
  if (Busy()) return;
  SoundManager::instance().Play("Mouse Click", false);
  if (auto* analytics = world().GetSystem<eng::AnalyticsService>())
    analytics->LogEvent("Lucky Spin", "Spin", "Free Spin");
  LuckySpinData& data = GameConfig::luckySpinData();
  // The spin is marked as used first, because the button state and the countdown below are read
  // from the record.
  data.ResetNewLastTimeSpin();
  if (freeSpin) freeSpin->interactable = data.CanFreeSpin();
  ShowCountdownChildren(true);
  GetTimeForNextFreeSpin();
  TurnSpin();
}

void LuckySpinControl::ViewVideoToSpin_OnClick() {
  if (Busy()) return;
  SoundManager::instance().Play("Mouse Click", false);
  StatisticInitiation::Log("Lucky Spin", "Spin", "Ads Spin");
  if (!GameConfig::inGameSettings().enableAds) {
    AdsTurnSpin();
    return;
  }
  eng::AdService* ads = screens::RewardedVideo(world());
  if (!ads) return;
  // One video at a time: a second press before the answer would spend a
  // second spin for the one video.
  videoPending_ = true;
  // The answer may come after the screen is gone; the handle then tests false and no spin is
  // spent. A video left early frees the buttons but gives no spin.
  eng::Ref<LuckySpinControl> self(*this);
  ads->ShowRewardedVideo([self](bool completed) {
    if (!self) return;
    self->videoPending_ = false;
    if (completed) self->AdsTurnSpin();
  });
}

void LuckySpinControl::AdsTurnSpin() {
  LuckySpinData& data = GameConfig::luckySpinData();
  if (data.dailySpinRemaining <= 0) return;
  --data.dailySpinRemaining;
  ShowVideoSpinsLeft();
  if (viewVideoToSpin) viewVideoToSpin->interactable = data.dailySpinRemaining > 0;
  // Saved before the wheel turns, so leaving in the middle of the spin doesn't give it back.
  data.Save();
  TurnSpin();
}

void LuckySpinControl::Back_OnClick() {
  if (Busy()) return;
  SoundManager::instance().Play("Mouse Click", false);
  Close();
  if (UiManager::instance) UiManager::instance->ShowStartUI();
}

void LuckySpinControl::Show() { gameObject().SetActive(true); }
void LuckySpinControl::Close() { gameObject().SetActive(false); }

eng::Routine LuckySpinControl::ShowItemUnlockedCo(float timeDelay, const ItemData* itemData) {
  co_await eng::WaitForSeconds{timeDelay};
  // Cleared before the popup is asked for, so the buttons answer again even without a UiManager.
  popupPending_ = false;
  if (UiManager::instance) UiManager::instance->ShowItemUnlocked(itemData, UNLOCK_TYPE::LUCKY_SPIN);
}
