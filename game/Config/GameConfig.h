#pragma once
// The one place the game reaches its data records through. Each record is
// loaded on first use and kept for the life of the process, across scenes;
// callers keep no copies and always come back here, so a record replaced by a
// setter is seen by everyone. A loader that yields nothing leaves the record
// absent and the next read tries again.
//
// The three flags carry state from one scene to the next and are never saved.
#include <memory>

class GameData;
class InGameSettings;
class LuckySpinData;
class PlayerData;
class PlayerDailyRewardData;
class PlayerSettings;
class TasksData;

class GameConfig {
 public:
  static inline int loseCount = 0;  // losses since the last win
  static inline bool powerRetryMode = false;
  static inline int numberPlayLevel = 0;  // paces full-screen ads between levels

  // Loads the profile on first use and starts it against the catalog.
  static PlayerData& playerData();
  static InGameSettings& inGameSettings();
  static GameData& gameData();
  // Every read recomputes which daily reward can be claimed today.
  static PlayerDailyRewardData& playerDailyRewardData();
  // Replaces the cached record without saving it.
  static void SetPlayerDailyRewardData(std::unique_ptr<PlayerDailyRewardData> record);
  static LuckySpinData& luckySpinData();
  static void SetLuckySpinData(std::unique_ptr<LuckySpinData> record);
  static PlayerSettings& playerSettings();
  // Null while the level schedules cannot be read.
  static TasksData* tasksData();

  // Test-only: forgets every cached record and puts the flags back to their
  // launch values, as if the process had just started. The store is untouched.
  static void ResetForTests();

 private:
  static std::unique_ptr<PlayerData> _playerData;
  static std::unique_ptr<InGameSettings> _inGameSettings;
  static std::unique_ptr<GameData> _gameData;
  static std::unique_ptr<PlayerDailyRewardData> _playerDailyRewardData;
  static std::unique_ptr<LuckySpinData> _luckySpinData;
  static std::unique_ptr<PlayerSettings> _playerSettings;
  static std::unique_ptr<TasksData> _tasksData;
};
