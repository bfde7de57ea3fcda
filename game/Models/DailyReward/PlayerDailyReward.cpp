/*
 * Holds a day's reward with its claim flags and, on a claim, writes the date into the shared
 * calendar.
 */
#include "Models/DailyReward/PlayerDailyReward.h"

#include "Config/GameConfig.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Utilities/DateTimeExtension.h"
#include "engine/core/Json.h"

PlayerDailyReward::PlayerDailyReward(DailyReward reward) : dailyReward(std::move(reward)) {}

void PlayerDailyReward::SetReceived(bool recieved) {
  hasReceived = recieved;
  if (!recieved) return;
  GameConfig::playerDailyRewardData().lastTimeReceived = DateTimeExtension::TodayDayMonthYear();
  canReceived = false;
  // Saved last, once the flags and the date have all been set.
  GameConfig::playerDailyRewardData().Save();
}

std::string PlayerDailyReward::ToString() const { return eng::json::Serialize(*this); }
