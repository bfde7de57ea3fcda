/*
 * Links level events to the saved profile, the preference store and the screens of the
 * GamePlayUIControl on the same object. Start fetches that control and the forwarders test it for
 * null, so a request made before Start, or without the control, opens no screen. A win advances
 * the profile's unlocking item and picks the next screen from the result, while a loss passes the
 * ad counter and then loads another scene. Coins and level index are kept in the store under
 * "Total_Coin" and "CurrentLevel"; the members are working copies.
 */
#include "Level/UiManager.h"

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Config/LevelCount.h"
#include "Level/GameManager.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Models/UnlockingItem.h"
#include "UI/GamePlayUIControl.h"
#include "Utilities/CoinManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Store.h"
#include "engine/scene/Instance.h"
#include "engine/services/AdService.h"
#include "engine/ui/Text.h"

namespace {
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

void UiManager::Awake() { eng::RegisterInstanceOrDestroy(instance, *this); }

void UiManager::Start() {
  gamePlayUIControl = GetComponent<GamePlayUIControl>();
  PlayerData& profile = GameConfig::playerData();
  const GameData& catalog = GameConfig::gameData();
  eng::Log::Info(std::string(Bool(profile.level == catalog.unlockWeaponUpgratingLevel)) + " ===> " +
                 Bool(!profile.unlockedGun));
  // One opening screen per start: the weapon popup is tested first, then the skill popup, and the
  // plain start screen comes up only when neither is due.
  if (profile.level == catalog.unlockWeaponUpgratingLevel && !profile.unlockedGun) {
    ShowUnlockWeapon(catalog.GetItem("gun"));
  } else if (profile.level == catalog.unlockSkillUpgratingLevel && !profile.unlockedSkillClear) {
    ShowUnlockSkillClear(catalog.GetSkill("clear"));
  } else if (gamePlayUIControl) {
    gamePlayUIControl->StartGame();
  }
  eng::Store& store = eng::Prefs::Get();
  totalCoin = store.GetInt("Total_Coin", 0);
  currentLevelIndex = store.GetInt("CurrentLevel", 0);
  if (totalCoinText) totalCoinText->text = std::to_string(totalCoin);
  // The stored index counts from zero, so index 0 reads "level : 1".
  if (currentLevelText) currentLevelText->text = "level : " + std::to_string(currentLevelIndex + 1);
  if (auto* ads = world().GetSystem<eng::AdService>()) ads->Initialize();
}

void UiManager::play() {
  if (GameManager::instance) GameManager::instance->startGame();
  if (startPanel) startPanel->SetActive(false);
  if (gamePlayUIControl) gamePlayUIControl->InGame();
}

void UiManager::win() {
  if (winPanel) winPanel->SetActive(true);
  if (GameManager::instance) GameManager::instance->endGame();
  if (coinM && target) coinM->animate(target->position(), 10);
  PlayerData& profile = GameConfig::playerData();
  // Runs before the null test below, because the renewal decides whether there is still an item to
  // make progress on.
  profile.RenewSpentUnlockingItem();
  if (!profile.unlockingItem) {
    // Everything is owned: nothing left to unlock, straight to the victory screen.
    if (gamePlayUIControl) gamePlayUIControl->Victory(nullptr);
    return;
  }
  UnlockingItem& item = *profile.unlockingItem;
  item.SetPercentage(item.percentage + 20);
  if (!gamePlayUIControl) return;
  // An exact match, reached in steps of 20: an item at 60 goes to 80 and gets the victory screen,
  // one at 80 goes to 100 and gets the gift.
  if (item.percentage == 100) {
    gamePlayUIControl->Gift(&item);
  } else {
    gamePlayUIControl->Victory(&item);
  }
}

void UiManager::Victory() {
  auto& item = GameConfig::playerData().unlockingItem;
  // Hands over a pointer to the profile's own item, not a copy, or null when there is none.
  if (gamePlayUIControl) gamePlayUIControl->Victory(item ? &*item : nullptr);
}

void UiManager::TopPrize() {
  const PlayerItemsManager* items = GameConfig::playerData().itemsManager();
  const std::vector<const ItemData*> unowned = items ? items->GetUnOwnItems() : std::vector<const ItemData*>{};
  if (!unowned.empty() && gamePlayUIControl && gamePlayUIControl->topPrizeControl) {
    // The result is used directly as an index, so this relies on the upper bound being exclusive.
    const int index = eng::Random::Range(0, static_cast<int>(unowned.size()));
    gamePlayUIControl->topPrizeControl->SetModel(unowned[static_cast<std::size_t>(index)]);
  }
  // Opened even when everything is owned; only the choice of a model is skipped.
  if (gamePlayUIControl) gamePlayUIControl->TopPrize();
}

void UiManager::PaceLossAd() {
  if (!GameConfig::inGameSettings().enableAds) return;
  // The count lives in GameConfig because each loss leaves the scene. From 0, the first loss makes
  // it 1 and shows nothing; the second makes it 2, asks for the ad and resets it. With ads
  // disabled, losses are not counted.
  if (++GameConfig::numberPlayLevel > 1) {
    if (auto* ads = world().GetSystem<eng::AdService>()) ads->ShowInterstitial();
    GameConfig::numberPlayLevel = 0;
  }
}

void UiManager::loose() {
  PaceLossAd();
  if (GameManager::instance) GameManager::instance->endGame();
  world().LoadScene("EjectScene");
}

void UiManager::enableReportScene() {
  PaceLossAd();
  world().LoadScene("ReportScene");
}

void UiManager::ShowUnlockWeapon(const ItemData* itemData) {
  PlayerData& profile = GameConfig::playerData();
  // Set and saved before the popup opens, so Start does not offer the weapon again at this level,
  // even if the game is closed while the popup is up.
  profile.unlockedGun = true;
  profile.Save();
  if (gamePlayUIControl) gamePlayUIControl->UnlockWeapon(itemData);
}

void UiManager::ShowUnlockSkillClear(const SkillData* skillData) {
  PlayerData& profile = GameConfig::playerData();
  profile.unlockedSkillClear = true;
  profile.Save();
  if (gamePlayUIControl) gamePlayUIControl->UnlockSkill(skillData);
}

void UiManager::ShowStartUI() {
  if (gamePlayUIControl) gamePlayUIControl->StartGame();
}
void UiManager::ShowUpgradeItem() {
  if (gamePlayUIControl) gamePlayUIControl->UpgradeItems();
}
void UiManager::ShowPlayerItem() {
  if (gamePlayUIControl) gamePlayUIControl->PlayerItems();
}
void UiManager::ShowDailyReward(PlayerDailyRewardData* model) {
  if (gamePlayUIControl) gamePlayUIControl->DailyReward(model);
}
void UiManager::ShowLuckySpin(LuckySpinData* model) {
  if (gamePlayUIControl) gamePlayUIControl->LuckySpin(model);
}
void UiManager::ShowItemUnlocked(const ItemData* itemData, UNLOCK_TYPE unlockType) {
  if (gamePlayUIControl) gamePlayUIControl->ItemUnlocked(itemData, unlockType);
}
void UiManager::ShowRatePopup() {
  if (gamePlayUIControl && gamePlayUIControl->ratePopup) gamePlayUIControl->ratePopup->gameObject().SetActive(true);
}

void UiManager::nextLevel() {
  addCoin(100);
  // Wraps to the first level after the last: with kLevelCount at 10, index 8 goes to 9 and index 9
  // goes to 0.
  currentLevelIndex = currentLevelIndex + 1 >= game::kLevelCount ? 0 : currentLevelIndex + 1;
  eng::Store& store = eng::Prefs::Get();
  store.SetInt("CurrentLevel", currentLevelIndex);
  store.Save();
  // The level index doubles as the scene index, so the level scenes must come first, in level
  // order.
  world().LoadScene(currentLevelIndex);
}

void UiManager::addCoin(int value) {
  eng::Store& store = eng::Prefs::Get();
  // Starts from the stored total rather than the member, so coins written elsewhere since Start
  // are not overwritten.
  totalCoin = store.GetInt("Total_Coin", 0) + value;
  store.SetInt("Total_Coin", totalCoin);
  store.Save();
}

void UiManager::nextWithReward() {
  auto* ads = world().GetSystem<eng::AdService>();
  if (!ads) return;
  // The video can finish after this scene is gone; the handle then reads absent and the callback
  // does nothing, where a captured raw pointer would dangle.
  eng::Ref<UiManager> self(*this);
  ads->ShowRewardedVideo([self](bool completed) {
    if (self) self->CompleteMethod(completed, "house");
  });
}

void UiManager::CompleteMethod(bool completed, const std::string& advertiser) {
  eng::Log::Info("Closed rewarded from: " + advertiser + " -> Completed " + Bool(completed));
  if (!completed) return;
  // Comes on top of the 100 that nextLevel adds, so a completed video is worth 200 coins in all;
  // an unfinished one gives nothing and stays on the level.
  addCoin(100);
  nextLevel();
}

void UiManager::gooShoping() { world().LoadScene("Shop"); }
