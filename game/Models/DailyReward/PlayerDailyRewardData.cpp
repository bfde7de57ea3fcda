/*
 * Loads, builds, refreshes and saves the reward calendar as JSON in the preferences store. Load
 * takes the saved text if FromText accepts it and otherwise builds a new calendar, whose item days
 * come from the player's inventory. RefreshDailyRewards then compares the last claim's date with
 * today to decide which reward opens.
 */
#include "Models/DailyReward/PlayerDailyRewardData.h"

#include "Config/GameConfig.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Models/UnreadableRecord.h"
#include "Utilities/DateTimeExtension.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"

std::unique_ptr<PlayerDailyRewardData> PlayerDailyRewardData::Load() {
  eng::Store& store = eng::Prefs::Get();
  if (store.HasKey(DAILY_REWARD_KEY)) {
    const std::string text = store.GetString(DAILY_REWARD_KEY);
    if (auto record = FromText(text)) {
      eng::Log::Info(record->ToString());
      // Returned without a refresh: the canReceived flags are those of the last save until
      // RefreshDailyRewards runs.
      return record;
    }
    // Kept aside before the new calendar is saved over it.
    const std::string backup = UnreadableRecord::KeepAside(store, DAILY_REWARD_KEY, text);
    eng::Log::Error("The saved daily rewards are unreadable; they were kept under \"" + backup +
                    "\" and a new calendar is started");
  }
  auto record = std::make_unique<PlayerDailyRewardData>(CreateNewDailyRewardData());
  record->Save();
  eng::Log::Info(record->ToString());
  return record;
}

std::unique_ptr<PlayerDailyRewardData> PlayerDailyRewardData::FromText(std::string_view text) {
  auto record = std::make_unique<PlayerDailyRewardData>();
  // The half-built record is dropped on failure, so a caller gets a complete calendar or null.
  if (!eng::json::Deserialize(text, *record)) return nullptr;
  // The screen shows exactly five days and the day test needs a whole date.
  if (record->playerDailyRewards.size() != kDays || record->lastTimeReceived.size() != 3) return nullptr;
  return record;
}

DailyReward PlayerDailyRewardData::CreateItemDailyOrDefault(int id) {
  DailyReward reward;
  reward.id = id;
  PlayerItemsManager* manager = GameConfig::playerData().itemsManager();
  const ItemData* item = manager ? manager->GetRandomUnOwnItem() : nullptr;
  if (item) {
    reward.rewardType = DailyReward::kItem;
    reward.value = 0;
    reward.itemId = item->id;
  } else {
    reward.rewardType = DailyReward::kMoney;
    // Continues the fixed 200 and 300 of the first two days: id 2 pays 400, id 4 pays 600.
    reward.value = id * 100 + 200;
  }
  return reward;
}

PlayerDailyRewardData PlayerDailyRewardData::CreateNewDailyRewardData() {
  // lastTimeReceived keeps its 0, 0, 0, which is no real date, so a new calendar does not count as
  // claimed today.
  PlayerDailyRewardData record;
  record.playerDailyRewards.reserve(kDays);
  record.playerDailyRewards.emplace_back(DailyReward{0, DailyReward::kMoney, 200, {}});
  record.playerDailyRewards.emplace_back(DailyReward{1, DailyReward::kMoney, 300, {}});
  for (int id = 2; id < kDays; ++id) record.playerDailyRewards.emplace_back(CreateItemDailyOrDefault(id));
  return record;
}

void PlayerDailyRewardData::RefreshDailyRewards() {
  eng::Log::Info("Daily rewards checked at " + eng::Clock::Now().ToString());
  const bool newDay = DateTimeExtension::IsDifferentDay(lastTimeReceived);
  for (auto& reward : playerDailyRewards) {
    // Skipping claimed days finds the first unclaimed one in day order. With ids 0 and 1 claimed,
    // a new date opens id 2 and stops there; on the day of the last claim, ids 2 to 4 are all
    // closed.
    if (reward.hasReceived) continue;
    if (newDay) {
      reward.canReceived = true;
      return;
    }
    reward.canReceived = false;
  }
}

void PlayerDailyRewardData::SetLastTimeReceived(int day, int month, int year) {
  lastTimeReceived = {day, month, year};
  GameConfig::playerDailyRewardData().Save();
}

void PlayerDailyRewardData::Save() const {
  eng::Store& store = eng::Prefs::Get();
  store.SetString(DAILY_REWARD_KEY, eng::json::Serialize(*this));
  store.Save();
}

std::string PlayerDailyRewardData::ToString() const { return eng::json::Serialize(*this); }
