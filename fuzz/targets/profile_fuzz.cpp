// The stored profile, read at start-up and linked against the shipped catalog.
#include "FuzzSupport.h"
#include "Models/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Launch();
  eng::Prefs::Get().SetString(PlayerData::SAVE_KEY, std::string(fuzz::Text(data, size)));
  PlayerData& profile = GameConfig::playerData();
  (void)profile.ToString();
  profile.SetMoney(profile.money);
  profile.CreateNewUnLockingItem();
  return 0;
}
