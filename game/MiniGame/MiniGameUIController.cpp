/*
 * Runs the bonus game's screen from the manager's state and events. Start subscribes to the
 * manager's start and end lists, and Update copies its time and fruit count into the texts. When
 * the game ends, a coroutine waits, swaps the main panel for the congratulation panel and labels
 * both reward buttons. Either button can pay, but both paths share one flag, so a game is paid
 * once. The callback given to the money counter then starts the coroutine that loads the next
 * scene.
 */
#include "MiniGame/MiniGameUIController.h"

#include <cmath>
#include <cstdlib>

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Config/LevelCount.h"
#include "MiniGame/MiniGameManager.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/ScreenSupport.h"
#include "Utilities/FluxaExt.h"
#include "Utilities/UI/ButtonExt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
void SetAmount(const eng::Ref<eng::Button>& button, int amount) {
  if (button) ButtonExt::SetTextButton(*button, "+" + std::to_string(amount));
}
}  // namespace

// Works in whole hundredths so that the digits come from integer division. 17.5 becomes 1750,
// giving whole 17 and frac 50, and prints "17.5"; 17.05 leaves frac 5 and prints "17.05"; 18
// leaves frac 0 and prints no point at all.
std::string MiniGameUIController::FormatTime(float seconds) {
  // Hundredths, with ties going to the even neighbour (the default rounding mode).
  const long long cents = std::llrint(static_cast<double>(seconds) * 100.0);
  // The sign is taken off before dividing, since a negative remainder would not map to a digit.
  // -0.5 gives -50 hundredths and prints "-0.5".
  const long long whole = std::llabs(cents) / 100;
  const long long frac = std::llabs(cents) % 100;
  std::string out = cents < 0 ? "-" : "";
  out += std::to_string(whole);
  if (frac != 0) {
    out += '.';
    out += static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
  }
  return out;
}

// The profile counts levels from 0 while scene names count from 1, so level 4 leads to "Level_5".
// A level equal to kLevelCount has no scene after it and wraps to the first.
std::string MiniGameUIController::NextSceneName(int level) {
  const int next = level + 1;
  // A profile outside the level range starts over at the first level.
  if (next < 1 || next > game::kLevelCount) return "Level_1";
  return "Level_" + std::to_string(next);
}

void MiniGameUIController::Start() {
  if (eng::AdService* ads = world().GetSystem<eng::AdService>())
    ads->ShowBanner(eng::BannerPosition::Bottom, eng::BannerSize::Smart);
  // The callbacks below hold this handle and test it before each use, because they can fire after
  // the controller has been destroyed.
  eng::Ref<MiniGameUIController> self(*this);
  if (MiniGameManager* manager = MiniGameManager::instance.Get()) {
    startListener_ = manager->OnGameStart.Add([self] {
      if (self) self->OnGameStart();
    });
    endListener_ = manager->OnGameEnd.Add([self] {
      if (self) self->OnGameEnd();
    });
  } else {
    eng::Log::Error("MiniGameUIController: no MiniGameManager in the scene");
  }
  screens::OnClick(viewVideo, *this, &MiniGameUIController::ViewVideo_OnClick);
  screens::OnClick(reciveMoney, *this, &MiniGameUIController::ReciveMoney_OnClick);
  moneyCounter_.Fill(world(), money);
  moneyCounter_.Attach(kCountUpSeconds, [self] {
    if (self) self->StartCoroutine(self->Leave());
  });
}

// Undoes what Start attached. The manager is looked up again because it may already be gone when
// the scene is torn down.
void MiniGameUIController::OnDestroy() {
  if (MiniGameManager* manager = MiniGameManager::instance.Get()) {
    manager->OnGameStart.Remove(startListener_);
    manager->OnGameEnd.Remove(endListener_);
  }
  moneyCounter_.Detach();
}

void MiniGameUIController::Update() {
  const MiniGameManager* manager = MiniGameManager::instance.Get();
  if (!manager) return;
  // Rounded the same way as in FormatTime, so the text is rewritten exactly when its visible
  // hundredths change, not on each small step of the clock.
  const long long cents = std::llrint(static_cast<double>(manager->bonusTime) * 100.0);
  if (timeRemaining && cents != shownCents_) {
    shownCents_ = cents;
    timeRemaining->text = FormatTime(manager->bonusTime);
  }
  if (numberFruits && manager->numberFruits != shownFruits_) {
    shownFruits_ = manager->numberFruits;
    numberFruits->text = std::to_string(manager->numberFruits);
  }
}

void MiniGameUIController::OnGameStart() {
  if (hintMovement) hintMovement->SetActive(false);
  SoundManager::instance().Play("Start", false);
  if (bonusLevel) bonusLevel->SetTrigger("start");
}

void MiniGameUIController::OnGameEnd() { StartCoroutine(Congratulation()); }

// The fruit count is read after the two-second wait, and both button amounts are computed from it
// with the same factors the payouts use. Seven fruits show +70 on the plain button and +140 on the
// video one.
eng::Routine MiniGameUIController::Congratulation() {
  co_await eng::WaitForSeconds{2.0};
  SoundManager::instance().Play("Level Up", false);
  if (mainPanel) mainPanel->SetActive(false);
  const int fruits = MiniGameManager::instance ? MiniGameManager::instance->numberFruits : 0;
  if (numberSlashedFruits) numberSlashedFruits->text = std::to_string(fruits);
  SetAmount(reciveMoney, fruits * kMoneyPerFruit);
  SetAmount(viewVideo, fruits * kVideoMoneyPerFruit);
  moneyCounter_.Fill(world(), money);
  if (congratulationPanel) congratulationPanel->SetActive(true);
}

eng::Routine MiniGameUIController::Leave() {
  co_await eng::WaitForSeconds{1.0};
  world().LoadScene(NextSceneName(GameConfig::playerData().level));
}

void MiniGameUIController::LockButtons() {
  if (viewVideo) viewVideo->interactable = false;
  if (reciveMoney) reciveMoney->interactable = false;
}

// The flag is set before anything is paid, so a second click, or a video that finishes later,
// finds the reward already taken.
void MiniGameUIController::ReciveMoney_OnClick() {
  if (rewarded_) return;
  rewarded_ = true;
  LockButtons();
  SoundManager::instance().Play("Magical", true);
  PlayerData& profile = GameConfig::playerData();
  const int fruits = MiniGameManager::instance ? MiniGameManager::instance->numberFruits : 0;
  profile.AddMoney(fruits * kMoneyPerFruit);
  CreateMoneyEffect(startRecivePosition.Get());
}

// Opening the video does not claim the reward: the flag stays clear and the plain button stays
// usable until the video pays out. That is why GrantVideoReward has to test the flag again.
void MiniGameUIController::ViewVideo_OnClick() {
  if (rewarded_) return;
  eng::Ref<MiniGameUIController> self(*this);
  screens::RewardAfterVideo(world(), [self] {
    if (self) self->GrantVideoReward();
  });
}

void MiniGameUIController::GrantVideoReward() {
  // A video that finishes after the plain reward was taken pays nothing more.
  if (rewarded_) return;
  rewarded_ = true;
  SoundManager::instance().Play("Magical", true);
  CreateMoneyEffect(startViewVideoPosition.Get());
  PlayerData& profile = GameConfig::playerData();
  const int fruits = MiniGameManager::instance ? MiniGameManager::instance->numberFruits : 0;
  profile.AddMoney(fruits * kVideoMoneyPerFruit);
  LockButtons();
}

// Purely visual: the callers add the money themselves, so a missing start or destination point
// skips the animation but not the payment.
void MiniGameUIController::CreateMoneyEffect(eng::Transform* start) {
  if (!start || !destination) return;
  FluxaExt::CreateMoneyEffect(world(), kMoneyEffectTemplate, *start, *destination, transform(), 1.0f, 150.0f, 20, 0.3f);
}
