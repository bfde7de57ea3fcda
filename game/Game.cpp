#include "Game.h"

#include <string>

#include "Art/GeneratedSprites.h"
#include "Art/ItemArt.h"
#include "MainGame/PreLoader.h"
#include "Scenes/LegacyShopScene.h"
#include "Scenes/LevelScene.h"
#include "Scenes/LevelTemplates.h"
#include "Scenes/LossScenes.h"
#include "Scenes/MiniGameScene.h"
#include "Sound/SoundManager.h"
#include "UI/SaveNotice/SaveNotice.h"
#include "Utilities/StatisticInitiation.h"
#include "engine/scene/World.h"

namespace game {

const char* Register(eng::World& world) {
  RegisterGeneratedSprites();
  art::RegisterItemArt();
  RegisterLevelTemplates(world);
  SoundManager::RegisterTemplate(world);
  SoundManager::SetWorld(&world);

  // Build order: the start scene first, then the thirty levels.
  world.RegisterScene("Start", [](eng::World& w) {
    w.CreateObject("StatisticInitiation").AddComponent<StatisticInitiation>();
    w.CreateObject("PreLoader").AddComponent<PreLoader>();
    // Before the profile is read: a save that cannot be written is told at once.
    if (!w.FindObjectOfType<SaveNotice>()) SaveNotice::Create(w);
  });
  for (int level = 1; level <= kLevelCount; ++level)
    world.RegisterScene("Level_" + std::to_string(level), [level](eng::World& w) { BuildLevelScene(w, level); });
  world.RegisterScene("EjectScene", BuildEjectScene);
  world.RegisterScene("ReportScene", BuildReportScene);
  world.RegisterScene("MiniGame", BuildMiniGameScene);
  world.RegisterScene("Shop", BuildLegacyShopScene);
  return "Start";
}

}  // namespace game
