/*
 * Registers the level's shared instance on Awake, then on Start logs the play event and sets a
 * grey ambient light.
 */
#include "Level/GameManager.h"

#include <string>

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "Utilities/StatisticInitiation.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Instance.h"

void GameManager::Awake() { eng::RegisterInstanceOrDestroy(instance, *this); }

// Scaled from 0..255 to 0..1: 55 gives about 0.22, 241 about 0.95.
float GameManager::AmbientLevel() { return (GameConfig::powerRetryMode ? 55.0f : 241.0f) / 255.0f; }

void GameManager::Start() {
  StatisticInitiation::Log("level", "Play", std::to_string(GameConfig::playerData().level));
  const float v = AmbientLevel();
  eng::RenderSystem::SetAmbientLight(world(), eng::Color(v, v, v, 0));
}
