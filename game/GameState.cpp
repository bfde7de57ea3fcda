/*
 * Builds one JSON snapshot from the world, the level's manager and the process-wide config, as
 * they stand at the call.
 */
#include "GameState.h"

#include "Config/GameConfig.h"
#include "Level/GameManager.h"
#include "Models/PlayerData.h"
#include "UI/ScreenKeys.h"
#include "engine/scene/World.h"

namespace game {

eng::json::Json DumpState(const eng::World& world) {
  eng::json::Json j = eng::json::Json::object();
  j["scene"] = world.activeSceneName();
  if (GameManager::instance) {
    // Indexed by GameState's values, so the order must stay play 0, end 1, wait 2.
    static const char* kStates[] = {"play", "end", "wait"};
    j["gameState"] = kStates[static_cast<int>(GameManager::instance->currentState)];
  }
  j["loseCount"] = GameConfig::loseCount;
  j["powerRetryMode"] = GameConfig::powerRetryMode;
  j["numberPlayLevel"] = GameConfig::numberPlayLevel;
  j["screen"] = ScreenKeys::ShownScreen(world);
  j["focus"] = ScreenKeys::FocusedButton(world);
  j["timeScale"] = world.time().timeScale;
  // Loads the profile if nothing has read it yet.
  j["profile"] = GameConfig::playerData().ToJson();
  return j;
}

}  // namespace game
