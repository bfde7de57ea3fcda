#pragma once
// The five-day reward calendar, saved under "DailyRewardData". One reward can
// be claimed per calendar day, in order; "another day" means any other date,
// so a clock set back allows a claim too.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Models/DailyReward/PlayerDailyReward.h"

class PlayerDailyRewardData {
 public:
  static constexpr const char* DAILY_REWARD_KEY = "DailyRewardData";
  static constexpr int kDays = 5;

  std::vector<PlayerDailyReward> playerDailyRewards;  // in day order
  std::vector<int> lastTimeReceived{0, 0, 0};         // day, month, year of the last claim

  // The saved calendar, or a new one that is saved at once.
  static std::unique_ptr<PlayerDailyRewardData> Load();
  // Null when the text is not a calendar of five days.
  static std::unique_ptr<PlayerDailyRewardData> FromText(std::string_view text);
  // Days 1 and 2 pay money; days 3 to 5 an unowned item each, or money when
  // the player owns everything. Not saved.
  static PlayerDailyRewardData CreateNewDailyRewardData();

  // Makes the first unclaimed reward claimable unless a reward was claimed today.
  void RefreshDailyRewards();
  // A day not yet claimed whose item the player has come to own since the
  // calendar was made (bought, or won elsewhere) takes another unowned item
  // not on the calendar, or that day's money when none is left. True when a
  // day changed; the caller saves.
  bool ReplaceOwnedItemDays();
  // Stores the date and saves the hub's record.
  void SetLastTimeReceived(int day, int month, int year);
  void Save() const;
  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("playerDailyRewards", playerDailyRewards);
    v("lastTimeReceived", lastTimeReceived);
  }

 private:
  // An item no earlier day of the calendar holds, or the day's money.
  static DailyReward CreateItemDailyOrDefault(int id, const std::vector<std::string>& taken = {});
};
