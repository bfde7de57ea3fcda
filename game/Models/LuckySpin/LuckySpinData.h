#pragma once
// The lucky spin wheel's saved state under "LuckySpinData": eight sectors (four
// unowned items, four money amounts), the free spin's time stamp (one free
// spin every 8 hours) and the video spins left today (5 per calendar day).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Models/LuckySpin/SpinRewardData.h"

class LuckySpinData {
 public:
  static constexpr const char* LUCKY_SPIN_KEY = "LuckySpinData";
  static constexpr int numberSector = 8;
  static constexpr int numberItemForSpin = 4;
  static constexpr int kDailySpins = 5;
  static constexpr double kFreeSpinSeconds = 28800;
  // Money multiplier range [1, 9): sectors pay 100 to 800. Not saved.
  static constexpr std::array<int, 2> rangeMoneyBonus{1, 9};

  std::vector<SpinRewardData> spinRewardsData;  // in wheel order
  std::string lastTimeFreeSpin;                 // stored time stamp; empty before the first free spin
  int dailySpinRemaining = 0;
  std::vector<int> lastDaySpin;  // day, month, year of the last allowance reset

  // The saved record brought up to date for today (a new date brings a new
  // wheel and 5 video spins), or a new record; saved either way.
  static std::unique_ptr<LuckySpinData> Load();
  // Null when the text is not a record with eight sectors and a whole date.
  static std::unique_ptr<LuckySpinData> FromText(std::string_view text);
  static LuckySpinData CreateNewLuckySpinData();
  // The wheel that follows a claimed item: new sectors, but the day's video
  // spins stay as they were on the same date (a new wheel never gives back
  // spins already used today); on another date the day starts afresh.
  static LuckySpinData CreateNextWheel(const LuckySpinData& old);

  // Sector 0 always pays money; four distinct sectors among 1..7 hold items,
  // each a different unowned item. With fewer items left to win than item
  // sectors, the rest pay money like the others.
  std::vector<SpinRewardData> CreateSpinRewardsData() const;
  // An item sector whose item the player has come to own since the wheel was
  // made (bought, or won elsewhere) takes another unowned item not on the
  // wheel, or money when none is left. True when a sector changed; the
  // caller saves.
  bool ReplaceOwnedItemSectors();
  // Null outside the wheel.
  SpinRewardData* GetRewardByIndex(int index);
  bool CanFreeSpin() const;
  // Stamps the free spin as used now and saves.
  void ResetNewLastTimeSpin();
  void Save() const;
  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("spinRewardsData", spinRewardsData);
    v("lastTimeFreeSpin", lastTimeFreeSpin);
    v("dailySpinRemaining", dailySpinRemaining);
    v("lastDaySpin", lastDaySpin);
  }

 private:
  void ResetDailySpin();
  bool IsNextDay() const;
  static int GetRandomNumberUnique(int min, int max, const std::vector<int>& arr);
  static SpinRewardData MoneySector(int id);
};
