#pragma once
// A day's reward with its claim state.
#include <string>

#include "Models/DailyReward/DailyReward.h"

class PlayerDailyReward {
 public:
  DailyReward dailyReward;
  bool hasReceived = false;
  bool canReceived = false;  // only ever true for the first reward not yet claimed

  PlayerDailyReward() = default;
  explicit PlayerDailyReward(DailyReward reward);

  // Marks the reward claimed: stamps today as the hub's last claim and saves
  // the hub's record. Unclaiming only clears the flag.
  void SetReceived(bool recieved);
  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("dailyReward", dailyReward);
    v("hasReceived", hasReceived);
    v("canReceived", canReceived);
  }
};
