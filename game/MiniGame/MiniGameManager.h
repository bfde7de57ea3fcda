#pragma once
// The bonus game's clock and score: waits for the first stick input, runs a
// timer whose length grows with the player's level, counts slashed fruits.
#include "engine/core/ListenerList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class MiniGameManager : public eng::Component {
 public:
  enum class GameState : int { WAIT = 0, START = 1, END = 2 };
  static constexpr float timeBase = 18.0f;
  static constexpr float timeFactor = 2.0f;

  static inline eng::Ref<MiniGameManager> instance;
  float bonusTime = 0;
  int numberFruits = 0;
  GameState gameState = GameState::WAIT;
  eng::ListenerList<> OnGameStart;
  eng::ListenerList<> OnGameEnd;

  void Awake() override;
  void Start() override;
  void Update() override;
  void StartGame();
  void EndGame();

  // Seconds of play for a profile level: longer every bonus period.
  static float GameLength(int level, int bonusLevelMultiplier);
};
