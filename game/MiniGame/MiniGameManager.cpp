/*
 * Takes the bonus game from WAIT through START to END. Start sets the clock, StartGame lets Update
 * run it down, and EndGame stops it and tells the listeners.
 */
#include "MiniGame/MiniGameManager.h"

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Models/PlayerData.h"
#include "engine/scene/Instance.h"

void MiniGameManager::Awake() { eng::RegisterInstance(instance, *this); }

float MiniGameManager::GameLength(int level, int bonusLevelMultiplier) {
  // Whole periods only: level 9 with a multiplier of 5 gives 10 / 5 = 2, so 18 + 2 * 2 = 22
  // seconds.
  const int periods = bonusLevelMultiplier != 0 ? (level + 1) / bonusLevelMultiplier : 0;
  return timeBase + timeFactor * static_cast<float>(periods);
}

void MiniGameManager::Start() {
  bonusTime = GameLength(GameConfig::playerData().level, GameConfig::inGameSettings().bonusLevelMultiplier);
}

void MiniGameManager::Update() {
  if (gameState != GameState::START) return;
  bonusTime -= world().time().deltaTime;
  if (bonusTime <= 0) {
    bonusTime = 0;
    EndGame();
  }
}

void MiniGameManager::StartGame() {
  gameState = GameState::START;
  OnGameStart.Invoke();
}

void MiniGameManager::EndGame() {
  gameState = GameState::END;
  OnGameEnd.Invoke();
}
