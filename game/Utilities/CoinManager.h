#pragma once
// A pool of coins that fly to a fixed point when a level is won. The pool is
// filled once at creation; a win only activates, moves and requeues coins.
//
// The coins fly over the screen that holds the manager. When that screen is
// hidden (the level's display giving way to a reward screen), every coin
// still flying lands at once, counted and back in the pool, so no coin is
// left drawn under or over the screen that follows.
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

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
  void OnDisable() override;
  void animate(eng::Vec3 colectedCoinPos, int ammount);
  std::size_t idleCoins() const { return coinsQueue.size(); }
  std::size_t flyingCoins() const { return flying_.size(); }

 private:
  struct Flight {
    eng::Ref<eng::GameObject> coin;
    eng::TweenId tween;
  };
  // The end of a coin's flight: at the target, idle again, counted.
  void Land(const eng::Ref<eng::GameObject>& coin);

  std::deque<eng::Ref<eng::GameObject>> coinsQueue;
  std::vector<Flight> flying_;
  eng::Vec3 targetPosition;
};
