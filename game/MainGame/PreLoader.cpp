#include "MainGame/PreLoader.h"

#include <algorithm>
#include <string>

#include "Config/GameConfig.h"
#include "Config/LevelCount.h"
#include "Models/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

void PreLoader::Start() {
  PlayerData& profile = GameConfig::playerData();
  if (profile.level == game::kLevelCount) {
    // The last level was won and paid, and the game quit before the next
    // scene put the level back to the first: finish that wrap now, so the
    // last level is neither replayed nor paid twice.
    eng::Log::Info("The saved level " + std::to_string(profile.level) +
                   " is past the last level; starting over at level 1");
    profile.SetLevel(0);
  } else if (profile.level < 0 || profile.level > game::kLevelCount) {
    // A saved level outside the game (an edited or damaged save) would leave
    // the player on this empty scene; every road out of a level reads the
    // same number, so the profile itself is put back in range.
    const int fixed = std::clamp(profile.level, 0, game::kLevelCount - 1);
    eng::Log::Error("The saved level " + std::to_string(profile.level) + " is not a level of the game; playing level " +
                    std::to_string(fixed + 1));
    profile.SetLevel(fixed);
  }
  world().LoadScene("Level_" + std::to_string(profile.level + 1));
}
