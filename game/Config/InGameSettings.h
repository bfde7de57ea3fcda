#pragma once
// The game's tuning values, read from the resource "GameData/InGameSettings".
// Every value defaults to zero or false, which is also what a missing or
// broken resource gives: no ads, no keys, no mini game.
#include <string>
#include <string_view>

class InGameSettings {
 public:
  static constexpr const char* kResourcePath = "GameData/InGameSettings";

  bool enableAds = false;
  int keyRateAppearance = 0;  // percent chance of a key in a level
  int minLoseCountForPowerRetry = 0;
  float timeShowButton = 0;  // seconds before secondary buttons appear
  int bonusMoneyLevel = 0;
  int bonusViewVideoMoneyLevel = 0;
  int bonusLevelMultiplier = 0;  // the mini game follows every this many levels
  float timeBonusLevelMultiplier = 0;
  float timeBonusLevelBase = 0;
  int numberLevelShowAds = 0;

  static InGameSettings Load();
  static InGameSettings FromText(std::string_view text);
  std::string ToString() const;

  template <class V>
  void Fields(V& v) {
    v("enableAds", enableAds);
    v("keyRateAppearance", keyRateAppearance);
    v("minLoseCountForPowerRetry", minLoseCountForPowerRetry);
    v("timeShowButton", timeShowButton);
    v("bonusMoneyLevel", bonusMoneyLevel);
    v("bonusViewVideoMoneyLevel", bonusViewVideoMoneyLevel);
    v("bonusLevelMultiplier", bonusLevelMultiplier);
    v("timeBonusLevelMultiplier", timeBonusLevelMultiplier);
    v("timeBonusLevelBase", timeBonusLevelBase);
    v("numberLevelShowAds", numberLevelShowAds);
  }
};
