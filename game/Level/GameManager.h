#pragma once
// The level's game state, its start event and its lighting.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class GameManager : public eng::Component {
 public:
  enum class GameState : int { play = 0, end = 1, wait = 2 };

  static inline eng::Ref<GameManager> instance;
  GameState currentState = GameState::wait;  // the scene decides; levels start waiting

  void Awake() override;
  void Start() override;
  void startGame() { currentState = GameState::play; }
  void endGame() { currentState = GameState::end; }

  // The scene's ambient light level for this start: darker in a power retry.
  static float AmbientLevel();
};
