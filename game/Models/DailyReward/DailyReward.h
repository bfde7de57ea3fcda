#pragma once
// One day's reward of the five-day calendar.
#include <string>

class DailyReward {
 public:
  static constexpr const char* kMoney = "money";
  static constexpr const char* kItem = "item";

  int id = 0;              // day index 0..4, shown as day id + 1
  std::string rewardType;  // "money" or "item"
  int value = 0;           // money paid; 0 for an item
  std::string itemId;      // catalog id of an item reward; empty for money

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("rewardType", rewardType);
    v("value", value);
    v("itemId", itemId);
  }
};
