#pragma once
// One sector of the lucky spin wheel.
#include <string>

class SpinRewardData {
 public:
  static constexpr const char* kMoney = "money";
  static constexpr const char* kItem = "item";

  int id = 0;          // sector index 0..7
  std::string type;    // "money" or "item"
  int moneyBonus = 0;  // 100..800 for money; 0 for an item
  std::string itemId;  // catalog id for an item; empty for money

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("moneyBonus", moneyBonus);
    v("itemId", itemId);
  }
};
