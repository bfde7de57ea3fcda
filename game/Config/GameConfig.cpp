/*
 * Holds the game's data records in static pointers that start empty and are filled by the getters
 * on demand. Reading the profile pulls in the catalog as well, since the profile is started
 * against it, and the reset takes them down in the opposite order. The setters swap a whole record
 * in memory. Nothing here locks, so calls must not overlap across threads.
 */
#include "Config/GameConfig.h"

#include "Config/InGameSettings.h"
#include "Config/PlayerSettings.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/GameData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/PlayerData.h"
#include "Models/TasksData.h"

std::unique_ptr<PlayerData> GameConfig::_playerData;
std::unique_ptr<InGameSettings> GameConfig::_inGameSettings;
std::unique_ptr<GameData> GameConfig::_gameData;
std::unique_ptr<PlayerDailyRewardData> GameConfig::_playerDailyRewardData;
std::unique_ptr<LuckySpinData> GameConfig::_luckySpinData;
std::unique_ptr<PlayerSettings> GameConfig::_playerSettings;
std::unique_ptr<TasksData> GameConfig::_tasksData;

PlayerData& GameConfig::playerData() {
  if (!_playerData) {
    // Cached before Init so that anything Init reaches sees this profile.
    _playerData = PlayerData::Load();
    // Loads the catalog first if no one has read it yet; the profile keeps pointing into it, so
    // the catalog must outlive the profile.
    _playerData->Init(&gameData());
  }
  return *_playerData;
}

InGameSettings& GameConfig::inGameSettings() {
  if (!_inGameSettings) _inGameSettings = std::make_unique<InGameSettings>(InGameSettings::Load());
  return *_inGameSettings;
}

GameData& GameConfig::gameData() {
  if (!_gameData) _gameData = GameData::LoadGameData();
  return *_gameData;
}

PlayerDailyRewardData& GameConfig::playerDailyRewardData() {
  if (!_playerDailyRewardData) _playerDailyRewardData = PlayerDailyRewardData::Load();
  // Runs on cached reads too, not just after loading, so a session that stays open past a day
  // change is still brought up to date.
  _playerDailyRewardData->RefreshDailyRewards();
  return *_playerDailyRewardData;
}

void GameConfig::SetPlayerDailyRewardData(std::unique_ptr<PlayerDailyRewardData> record) {
  // The old record is destroyed here, so a reference taken from the getter earlier is no longer
  // valid. Passing null empties the cache, and the next read loads again.
  _playerDailyRewardData = std::move(record);
}

LuckySpinData& GameConfig::luckySpinData() {
  if (!_luckySpinData) _luckySpinData = LuckySpinData::Load();
  return *_luckySpinData;
}

void GameConfig::SetLuckySpinData(std::unique_ptr<LuckySpinData> record) { _luckySpinData = std::move(record); }

PlayerSettings& GameConfig::playerSettings() {
  if (!_playerSettings) _playerSettings = std::make_unique<PlayerSettings>(PlayerSettings::Load());
  return *_playerSettings;
}

TasksData* GameConfig::tasksData() {
  // A failed load leaves the pointer null, so the next call tries again.
  if (!_tasksData) _tasksData = TasksData::Load();
  return _tasksData.get();
}

void GameConfig::ResetForTests() {
  loseCount = 0;
  powerRetryMode = false;
  numberPlayLevel = 0;
  // The profile points into the catalog: drop it first.
  _playerData.reset();
  _playerDailyRewardData.reset();
  _luckySpinData.reset();
  _gameData.reset();
  _inGameSettings.reset();
  _playerSettings.reset();
  _tasksData.reset();
}
