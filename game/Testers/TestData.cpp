/*
 * Logs the loaded player settings, then the item and group counts, starting money, weapon upgrade
 * level and default character, for a person to read; it compares nothing with expected values.
 */
#include "Testers/TestData.h"

#include <string>

#include "Config/GameConfig.h"
#include "Config/PlayerSettings.h"
#include "Models/GameData.h"
#include "engine/core/Log.h"

void TestData::Start() {
  const PlayerSettings settings = PlayerSettings::Load();
  eng::Log::Info(settings.ToString());
  const GameData& data = GameConfig::gameData();
  eng::Log::Info("items: " + std::to_string(data.items.size()) + " groups:" + std::to_string(data.itemsGroups.size()) +
                 " " + std::to_string(data.startGameMoney) + " " + std::to_string(data.unlockWeaponUpgratingLevel));
  eng::Log::Info("default character: " + data.defaultCharacter.ToString());
}
