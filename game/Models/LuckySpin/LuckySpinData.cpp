/*
 * Keeps a prize wheel together with its two spin allowances, a timed free spin and a daily count.
 * Load is the way in: it parses the stored text, renews it on a new date or makes a fresh record,
 * then writes the result back. Item sectors are drawn from what the profile's inventory manager
 * reports as unowned, so the profile should be initialised before a wheel is made. Load and
 * ResetNewLastTimeSpin save by themselves; the other changes stay in memory until Save is called.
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
      record->ResetDailySpin();
      // The free spin's stamp is left alone here, so its 8-hour wait runs on across midnight.
      record->spinRewardsData = record->CreateSpinRewardsData();
    }
  }
  if (!record) record = std::make_unique<LuckySpinData>(CreateNewLuckySpinData());
  record->Save();
  // Seconds since the last free spin, -1 before the first.
  char text[32];
  const auto end =
      std::to_chars(text, text + sizeof text, DateTimeExtension::GetDifferenceSeconds(record->lastTimeFreeSpin));
  // std::to_chars writes no terminating zero, so the length has to come from end.ptr.
  eng::Log::Info(std::string_view(text, static_cast<std::size_t>(end.ptr - text)));
  return record;
}

std::unique_ptr<LuckySpinData> LuckySpinData::FromText(std::string_view text) {
  auto record = std::make_unique<LuckySpinData>();
  if (!eng::json::Deserialize(text, *record)) return nullptr;
  // The rest of the class counts on these sizes. A record with seven sectors, say, is refused
  // whole, and Load then replaces it.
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
  // The upper bound is exclusive, so the draw is 1 to 8; a draw of 3 pays 300.
  sector.moneyBonus = eng::Random::Range(rangeMoneyBonus[0], rangeMoneyBonus[1]) * 100;
  return sector;
}

namespace {

// Takes a uniformly drawn item out of `pool`; null when it is empty.
const ItemData* TakeRandom(std::vector<const ItemData*>& pool) {
  if (pool.empty()) return nullptr;
  // The bound is exclusive: a pool of three gives index 0, 1 or 2. Erasing the drawn item is what
  // keeps later draws from the same pool free of repeats.
  const auto index = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool.size())));
  const ItemData* item = pool[index];
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
  return item;
}

// Before the profile has its inventory manager the pool is empty, and a wheel built from it pays
// money in every sector.
std::vector<const ItemData*> UnownedPool() {
  const PlayerItemsManager* manager = GameConfig::playerData().itemsManager();
  return manager ? manager->GetUnOwnItems() : std::vector<const ItemData*>{};
}

SpinRewardData ItemSector(int id, const ItemData& item) {
  SpinRewardData sector;
  sector.id = id;
  sector.type = SpinRewardData::kItem;
  sector.moneyBonus = 0;
  sector.itemId = item.id;
  return sector;
}

}  // namespace

LuckySpinData LuckySpinData::CreateNextWheel(const LuckySpinData& old) {
  LuckySpinData record = CreateNewLuckySpinData();
  // Count and date are carried over as a pair. With 2 spins left today the new wheel also has 2;
  // if the date has changed, the fresh 5 stand.
  if (!old.IsNextDay()) {
    record.dailySpinRemaining = old.dailySpinRemaining;
    record.lastDaySpin = old.lastDaySpin;
  }
  return record;
}

std::vector<SpinRewardData> LuckySpinData::CreateSpinRewardsData() const {
  // The list starts as zeros and each draw avoids the whole list, so sector 0
  // is never an item sector.
  std::vector<int> itemSectors(numberItemForSpin, 0);
  // Entries not yet drawn are still 0 and so keep 0 excluded. For example {5, 2, 7, 0} still
  // blocks 0 on the last draw, which leaves 1, 3, 4 and 6.
  for (auto& place : itemSectors) place = GetRandomNumberUnique(0, numberSector, itemSectors);

  // Each item sector takes its item out of the pool: no item shows twice.
  std::vector<const ItemData*> pool = UnownedPool();
  std::vector<SpinRewardData> sectors;
  sectors.reserve(numberSector);
  for (int i = 0; i < numberSector; ++i) {
    const bool itemSector = std::find(itemSectors.begin(), itemSectors.end(), i) != itemSectors.end();
    // With two unowned items left, the first two item sectors in wheel order get them, and the
    // other two fall back to money.
    const ItemData* item = itemSector ? TakeRandom(pool) : nullptr;
    sectors.push_back(item ? ItemSector(i, *item) : MoneySector(i));
  }
  return sectors;
}

bool LuckySpinData::ReplaceOwnedItemSectors() {
  const PlayerItemsManager* manager = GameConfig::playerData().itemsManager();
  if (!manager) return false;
  // What may still go on the wheel: unowned and not already on it.
  std::vector<const ItemData*> pool = UnownedPool();
  // Items on the wheel leave the pool before anything is replaced, so a replacement can't repeat
  // an item that a later sector holds.
  for (const SpinRewardData& sector : spinRewardsData)
    if (sector.type == SpinRewardData::kItem)
      pool.erase(
          std::remove_if(pool.begin(), pool.end(), [&](const ItemData* item) { return item->id == sector.itemId; }),
          pool.end());
  bool changed = false;
  std::vector<std::string> seen;
  for (SpinRewardData& sector : spinRewardsData) {
    if (sector.type != SpinRewardData::kItem) continue;
    // A saved wheel from before items were kept apart may hold one twice.
    const bool twice = std::find(seen.begin(), seen.end(), sector.itemId) != seen.end();
    // The id is noted before the ownership test. If sectors 2 and 5 hold the same unowned item,
    // sector 2 keeps it and sector 5 draws another.
    seen.push_back(sector.itemId);
    if (!twice && !manager->OwnedItem(sector.itemId)) continue;
    const ItemData* item = TakeRandom(pool);
    sector = item ? ItemSector(sector.id, *item) : MoneySector(sector.id);
    changed = true;
  }
  return changed;
}

// The pointer leads into spinRewardsData, so it must not be kept after that list is replaced.
SpinRewardData* LuckySpinData::GetRewardByIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= spinRewardsData.size()) return nullptr;
  return &spinRewardsData[static_cast<std::size_t>(index)];
}

bool LuckySpinData::CanFreeSpin() const {
  const double elapsed = DateTimeExtension::GetDifferenceSeconds(lastTimeFreeSpin);
  // The wait must be exceeded: at exactly 28800 seconds the spin is still closed. -1 is the mark
  // for no earlier free spin; other negative values leave it closed.
  return elapsed > kFreeSpinSeconds || elapsed == -1;
}

void LuckySpinData::ResetNewLastTimeSpin() {
  lastTimeFreeSpin = DateTimeExtension::NowStoredTimeStamp();
  Save();
}

// Date and count are set together, since a new count with the old date would be granted again at
// the next Load. Saving is left to the caller.
void LuckySpinData::ResetDailySpin() {
  lastDaySpin = DateTimeExtension::TodayDayMonthYear();
  dailySpinRemaining = kDailySpins;
}

bool LuckySpinData::IsNextDay() const { return DateTimeExtension::IsDifferentDay(lastDaySpin); }

// Redraws until the value is not in arr, which gives each free value in [min, max) the same
// chance. The scan beforehand guarantees that the loop can end; when every value is taken, min
// comes back although arr holds it.
int LuckySpinData::GetRandomNumberUnique(int min, int max, const std::vector<int>& arr) {
  bool anyFree = false;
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
