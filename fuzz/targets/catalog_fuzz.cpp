// The item catalog, and a new profile started against it.
#include "FuzzSupport.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"

// Swaps the input in for the shipped catalog, which has to follow Launch since that installs its
// own override, then looks up items by id and starts a profile.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Launch();
  eng::Resources::Override(GameData::kResourcePath, std::string(fuzz::Text(data, size)));
  const GameData& catalog = GameConfig::gameData();
  for (const auto& item : catalog.items) (void)catalog.GetItem(item.id);
  (void)catalog.GetSkill("clear");
  PlayerData& profile = GameConfig::playerData();
  profile.CreateNewUnLockingItem();
  return 0;
}
