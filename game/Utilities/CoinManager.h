#pragma once
// A pool of coins that fly to a fixed point when a level is won. The pool is
// filled once at creation; a win only activates, moves and requeues coins.
#include <deque>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

class CoinManager : public eng::Component {
 public:
  std::string animateCoinPrefab = "UI/Coin";  // template path
  eng::Ref<eng::Transform> target;
  int maxCoin = 10;
  float minDuration = 0.5f;
  float maxDuration = 1.2f;
  eng::Ease easeType = eng::kDefaultEase;
  int Coins = 0;  // coins that have arrived, never reset

  void Awake() override;
  void animate(eng::Vec3 colectedCoinPos, int ammount);
  std::size_t idleCoins() const { return coinsQueue.size(); }

 private:
  std::deque<eng::Ref<eng::GameObject>> coinsQueue;
  eng::Vec3 targetPosition;
};
