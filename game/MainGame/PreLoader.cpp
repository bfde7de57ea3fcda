#include "MainGame/PreLoader.h"

#include <string>

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "engine/scene/World.h"

void PreLoader::Start() { world().LoadScene("Level_" + std::to_string(GameConfig::playerData().level + 1)); }
