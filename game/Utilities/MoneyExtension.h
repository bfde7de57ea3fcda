#pragma once
// The one text form of money amounts: plain digits below 10000, otherwise
// thousands with one truncated hundreds digit and "k" (12345 -> "12.3k",
// 12000 -> "12k", 12050 -> "12.0k").
#include <string>

class MoneyExtension {
 public:
  static std::string FormatMoney(int money);
};
