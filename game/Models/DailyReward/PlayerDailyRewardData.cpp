/*
 * Keeps the daily reward calendar: loads it from the preferences store or builds a new one,
 * replaces item days that can no longer be offered, and decides which day may be claimed. The
 * whole record is stored as one JSON text under a single key. Item days are drawn from the items
 * the profile does not own, so the profile's items manager has to be in place before a calendar is
 * built, or those days turn into money.
 */
#include "Models/DailyReward/PlayerDailyRewardData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Models/UnreadableRecord.h"
#include "Utilities/DateTimeExtension.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Store.h"

// Returns a record in every case. A stored text that FromText rejects is first copied to a backup
// key, because the Save of the new calendar writes to the same key and would overwrite it.
std::unique_ptr<PlayerDailyRewardData> PlayerDailyRewardData::Load() {
  eng::Store& store = eng::Prefs::Get();
  if (store.HasKey(DAILY_REWARD_KEY)) {
    const std::string text = store.GetString(DAILY_REWARD_KEY);
    if (auto record = FromText(text)) {
      eng::Log::Info(record->ToString());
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

// Text that parses can still be refused: a wrong number of days or a date without its three parts
// counts as unreadable, and Load then starts a new calendar.
std::unique_ptr<PlayerDailyRewardData> PlayerDailyRewardData::FromText(std::string_view text) {
  auto record = std::make_unique<PlayerDailyRewardData>();
  if (!eng::json::Deserialize(text, *record)) return nullptr;
  // The screen shows exactly five days and the day test needs a whole date.
  if (record->playerDailyRewards.size() != kDays || record->lastTimeReceived.size() != 3) return nullptr;
  return record;
}

namespace {

// The unowned items the calendar may still offer: none of `taken`.
std::vector<const ItemData*> FreeItems(const std::vector<std::string>& taken) {
  const PlayerItemsManager* manager = GameConfig::playerData().itemsManager();
  // Without an items manager the pool is empty, which callers treat the same as a player who owns
  // everything.
  std::vector<const ItemData*> pool = manager ? manager->GetUnOwnItems() : std::vector<const ItemData*>{};
  pool.erase(std::remove_if(
                 pool.begin(), pool.end(),
                 [&](const ItemData* item) { return std::find(taken.begin(), taken.end(), item->id) != taken.end(); }),
             pool.end());
  return pool;
}

}  // namespace

// Draws a random free item for the day, or falls back to money when none is left. The amount
// carries on the series of the two fixed days, 200 and 300: day index 2 pays 2 * 100 + 200 = 400,
// and index 4 pays 600.
DailyReward PlayerDailyRewardData::CreateItemDailyOrDefault(int id, const std::vector<std::string>& taken) {
  DailyReward reward;
  reward.id = id;
  const std::vector<const ItemData*> pool = FreeItems(taken);
  if (!pool.empty()) {
    const ItemData* item = pool[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))];
    reward.rewardType = DailyReward::kItem;
    reward.value = 0;
    reward.itemId = item->id;
  } else {
    reward.rewardType = DailyReward::kMoney;
    reward.value = id * 100 + 200;
  }
  return reward;
}

PlayerDailyRewardData PlayerDailyRewardData::CreateNewDailyRewardData() {
  PlayerDailyRewardData record;
  record.playerDailyRewards.reserve(kDays);
  record.playerDailyRewards.emplace_back(DailyReward{0, DailyReward::kMoney, 200, {}});
  record.playerDailyRewards.emplace_back(DailyReward{1, DailyReward::kMoney, 300, {}});
  // Each item day draws from what the days before it left: no item twice.
  std::vector<std::string> taken;
  for (int id = 2; id < kDays; ++id) {
    record.playerDailyRewards.emplace_back(CreateItemDailyOrDefault(id, taken));
    const std::string& itemId = record.playerDailyRewards.back().dailyReward.itemId;
    // Money days have an empty item id and take nothing from the pool.
    if (!itemId.empty()) taken.push_back(itemId);
  }
  return record;
}

// Redraws unclaimed item days whose item is now owned or already appears on an earlier unclaimed
// day. Claimed days are left as they were. Returns whether anything changed; it does not save, so
// that is left to the caller.
bool PlayerDailyRewardData::ReplaceOwnedItemDays() {
  const PlayerItemsManager* manager = GameConfig::playerData().itemsManager();
  if (!manager) return false;
  // Starts with the items of all days, claimed ones and later ones included, so a replacement
  // can't collide with a day the loop has not reached yet.
  std::vector<std::string> taken;
  for (const PlayerDailyReward& day : playerDailyRewards)
    if (day.dailyReward.rewardType == DailyReward::kItem) taken.push_back(day.dailyReward.itemId);
  bool changed = false;
  std::vector<std::string> seen;
  for (PlayerDailyReward& day : playerDailyRewards) {
    DailyReward& reward = day.dailyReward;
    if (reward.rewardType != DailyReward::kItem || day.hasReceived) continue;
    // A calendar saved before days were kept apart may hold one item twice.
    const bool twice = std::find(seen.begin(), seen.end(), reward.itemId) != seen.end();
    // Recorded before the test below, so the first holder of a repeated item keeps it and only
    // later ones are redrawn. If indexes 2 and 3 hold the same unowned item, 2 stays and 3 gets
    // another item, or 500 money when none is free.
    seen.push_back(reward.itemId);
    if (!twice && !manager->OwnedItem(reward.itemId)) continue;
    reward = CreateItemDailyOrDefault(reward.id, taken);
    if (!reward.itemId.empty()) taken.push_back(reward.itemId);
    changed = true;
  }
  return changed;
}

// On a new day only the first unclaimed reward opens, and the loop stops there: with indexes 0 and
// 1 claimed, index 2 becomes claimable. On the day of the last claim the loop runs through and
// closes each unclaimed reward, which limits the player to one claim a day.
void PlayerDailyRewardData::RefreshDailyRewards() {
  eng::Log::Info("Daily rewards checked at " + eng::Clock::Now().ToString());
  const bool newDay = DateTimeExtension::IsDifferentDay(lastTimeReceived);
  for (auto& reward : playerDailyRewards) {
    if (reward.hasReceived) continue;
    if (newDay) {
      reward.canReceived = true;
      return;
    }
    reward.canReceived = false;
  }
}

// The order is day, month, year, three entries as FromText demands. The save goes through the
// record GameConfig holds, so call this on that record for the new date to be stored.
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
