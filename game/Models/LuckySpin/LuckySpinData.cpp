/*
 * Loads, renews and saves the wheel's record and builds its sectors. Load parses the stored text,
 * renews the allowance and the sectors on a new date, falls back to a fresh record when it has
 * none to use, and saves the result. Building sectors draws unowned items from the player's
 * inventory, so GameConfig must be able to give the profile by then.
 */
#include "Models/LuckySpin/LuckySpinData.h"

#include <algorithm>
#include <charconv>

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

std::unique_ptr<LuckySpinData> LuckySpinData::Load() {
  eng::Store& store = eng::Prefs::Get();
  std::unique_ptr<LuckySpinData> record;
  if (store.HasKey(LUCKY_SPIN_KEY)) {
    const std::string text = store.GetString(LUCKY_SPIN_KEY);
    record = FromText(text);
    if (!record) {
      // Kept aside before the new wheel is saved over it.
      const std::string backup = UnreadableRecord::KeepAside(store, LUCKY_SPIN_KEY, text);
      eng::Log::Error("The saved lucky spin is unreadable; it was kept under \"" + backup +
                      "\" and a new wheel is made");
    } else if (record->IsNextDay()) {
      // lastTimeFreeSpin is left alone, so a new date does not shorten the wait for the free spin.
      record->ResetDailySpin();
      record->spinRewardsData = record->CreateSpinRewardsData();
    }
  }
  // The record is null here both when nothing was saved and when the saved text was refused.
  if (!record) record = std::make_unique<LuckySpinData>(CreateNewLuckySpinData());
  record->Save();
  // Seconds since the last free spin, -1 before the first.
  char text[32];
  const auto end =
      std::to_chars(text, text + sizeof text, DateTimeExtension::GetDifferenceSeconds(record->lastTimeFreeSpin));
  // to_chars writes no closing zero, so the length has to come from the end pointer.
  eng::Log::Info(std::string_view(text, static_cast<std::size_t>(end.ptr - text)));
  return record;
}

std::unique_ptr<LuckySpinData> LuckySpinData::FromText(std::string_view text) {
  auto record = std::make_unique<LuckySpinData>();
  if (!eng::json::Deserialize(text, *record)) return nullptr;
  if (record->spinRewardsData.size() != numberSector || record->lastDaySpin.size() != 3) return nullptr;
  return record;
}

LuckySpinData LuckySpinData::CreateNewLuckySpinData() {
  LuckySpinData record;
  record.dailySpinRemaining = kDailySpins;
  record.lastDaySpin = DateTimeExtension::TodayDayMonthYear();
  record.spinRewardsData = record.CreateSpinRewardsData();
  record.lastTimeFreeSpin.clear();
  return record;
}

SpinRewardData LuckySpinData::MoneySector(int id) {
  SpinRewardData sector;
  sector.id = id;
  sector.type = SpinRewardData::kMoney;
  // The draw is a whole multiplier: 3 makes a sector of 300.
  sector.moneyBonus = eng::Random::Range(rangeMoneyBonus[0], rangeMoneyBonus[1]) * 100;
  return sector;
}

std::vector<SpinRewardData> LuckySpinData::CreateSpinRewardsData() const {
  // The list starts as zeros and each draw avoids the whole list, so sector 0
  // is never an item sector.
  std::vector<int> itemSectors(numberItemForSpin, 0);
  // Writing each draw back into the searched list keeps the places distinct: after a first draw of
  // 5 the list is 5, 0, 0, 0, so the next avoids both 5 and 0. At most four of the eight numbers
  // are barred, so one is always free.
  for (auto& place : itemSectors) place = GetRandomNumberUnique(0, numberSector, itemSectors);

  PlayerItemsManager* manager = GameConfig::playerData().itemsManager();
  std::vector<SpinRewardData> sectors;
  sectors.reserve(numberSector);
  for (int i = 0; i < numberSector; ++i) {
    const bool itemSector = std::find(itemSectors.begin(), itemSectors.end(), i) != itemSectors.end();
    // A null item turns the place into a money sector. Each index thus adds exactly one sector,
    // which keeps the count FromText insists on.
    const ItemData* item = itemSector && manager ? manager->GetRandomUnOwnItem() : nullptr;
    if (!item) {
      sectors.push_back(MoneySector(i));
      continue;
    }
    SpinRewardData sector;
    sector.id = i;
    sector.type = SpinRewardData::kItem;
    sector.moneyBonus = 0;
    sector.itemId = item->id;
    sectors.push_back(std::move(sector));
  }
  return sectors;
}

SpinRewardData* LuckySpinData::GetRewardByIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= spinRewardsData.size()) return nullptr;
  // Points into the vector, so it must not be kept once spinRewardsData is replaced.
  return &spinRewardsData[static_cast<std::size_t>(index)];
}

bool LuckySpinData::CanFreeSpin() const {
  const double elapsed = DateTimeExtension::GetDifferenceSeconds(lastTimeFreeSpin);
  // -1 means no earlier spin, which makes the first one free. The limit itself still waits: 28800
  // seconds is too early, 28801 is enough.
  return elapsed > kFreeSpinSeconds || elapsed == -1;
}

void LuckySpinData::ResetNewLastTimeSpin() {
  lastTimeFreeSpin = DateTimeExtension::NowStoredTimeStamp();
  Save();
}

void LuckySpinData::ResetDailySpin() {
  // The date must move together with the allowance; with the old date kept, a second Load on the
  // same day would refill the spins again.
  lastDaySpin = DateTimeExtension::TodayDayMonthYear();
  dailySpinRemaining = kDailySpins;
}

bool LuckySpinData::IsNextDay() const { return DateTimeExtension::IsDifferentDay(lastDaySpin); }

int LuckySpinData::GetRandomNumberUnique(int min, int max, const std::vector<int>& arr) {
  bool anyFree = false;
  // max lies outside the range. The retry loop below ends only if some value is free, so that is
  // checked first; for 0 to 2 with 0 and 1 taken, the answer is 0, a repeat.
  for (int v = min; v < max && !anyFree; ++v) anyFree = std::find(arr.begin(), arr.end(), v) == arr.end();
  if (!anyFree) return min;  // nothing left to draw; never loop forever
  int value;
  do {
    value = eng::Random::Range(min, max);
  } while (std::find(arr.begin(), arr.end(), value) != arr.end());
  return value;
}

void LuckySpinData::Save() const {
  eng::Store& store = eng::Prefs::Get();
  store.SetString(LUCKY_SPIN_KEY, eng::json::Serialize(*this));
  store.Save();
}

std::string LuckySpinData::ToString() const { return eng::json::Serialize(*this); }
