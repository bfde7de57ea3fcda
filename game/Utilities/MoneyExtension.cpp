/*
 * Shortens amounts by integer division, so digits are cut, not rounded: 12999 becomes "12.9k".
 */
#include "Utilities/MoneyExtension.h"

std::string MoneyExtension::FormatMoney(int money) {
  if (money < 10000) return std::to_string(money);
  const int thousands = money / 1000;
  const int rest = money % 1000;
  if (rest == 0) return std::to_string(thousands) + "k";
  return std::to_string(thousands) + "." + std::to_string(rest / 100) + "k";
}
