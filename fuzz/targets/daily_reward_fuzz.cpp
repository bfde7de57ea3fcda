// The stored daily reward calendar, refreshed for today and claimed.
#include "FuzzSupport.h"
#include "Models/DailyReward/PlayerDailyReward.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"

// Stores the input as the calendar, then prints each reward and claims those still open.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Launch();
  eng::Prefs::Get().SetString(PlayerDailyRewardData::DAILY_REWARD_KEY, std::string(fuzz::Text(data, size)));
  PlayerDailyRewardData& record = GameConfig::playerDailyRewardData();
  for (auto& reward : record.playerDailyRewards) {
    (void)reward.ToString();
    if (reward.canReceived) reward.SetReceived(true);
  }
  // Asking again after the claims takes the accessor through a record that is already loaded and
  // changed.
  GameConfig::playerDailyRewardData();
  return 0;
}
