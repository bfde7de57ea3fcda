// The stored lucky spin wheel.
#include "FuzzSupport.h"
#include "Models/LuckySpin/LuckySpinData.h"

// Stores the input as the wheel, takes the free spin if one is due, then reads the reward of each
// sector by index.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Launch();
  eng::Prefs::Get().SetString(LuckySpinData::LUCKY_SPIN_KEY, std::string(fuzz::Text(data, size)));
  LuckySpinData& wheel = GameConfig::luckySpinData();
  if (wheel.CanFreeSpin()) wheel.ResetNewLastTimeSpin();
  for (int i = 0; i < LuckySpinData::numberSector; ++i) (void)wheel.GetRewardByIndex(i);
  return 0;
}
