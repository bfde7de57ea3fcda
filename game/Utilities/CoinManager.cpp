#include "Utilities/CoinManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/World.h"

void CoinManager::Awake() {
  if (target) targetPosition = target->position();
  flying_.reserve(static_cast<std::size_t>(std::max(0, maxCoin)));
  for (int i = 0; i < maxCoin; ++i) {
    eng::Ref<eng::GameObject> coin = world().Instantiate(animateCoinPrefab, &transform());
    if (!coin) break;
    coin->SetActive(false);
    coinsQueue.push_back(coin);
  }
}

void CoinManager::Land(const eng::Ref<eng::GameObject>& coin) {
  flying_.erase(std::remove_if(flying_.begin(), flying_.end(), [&](const Flight& f) { return f.coin == coin; }),
                flying_.end());
  if (!coin) return;
  coin->transform().SetPosition(targetPosition);
  coin->SetActive(false);
  coinsQueue.push_back(coin);
  ++Coins;
}

void CoinManager::OnDisable() {
  eng::TweenSystem* tweens = world().GetSystem<eng::TweenSystem>();
  // Landed from the back: each landing takes its flight off the list.
  while (!flying_.empty()) {
    const Flight f = flying_.back();
    if (tweens) tweens->Cancel(f.tween);
    if (f.coin && f.coin->destroying()) {
      flying_.pop_back();  // the scene is going: nothing to land
      continue;
    }
    Land(f.coin);
  }
}

void CoinManager::animate(eng::Vec3 colectedCoinPos, int ammount) {
  eng::TweenSystem* tweens = world().GetSystem<eng::TweenSystem>();
  // Over a hidden screen there is nothing to see: the coins land at once.
  const bool shown = gameObject().activeInHierarchy();
  for (int i = 0; i < ammount; ++i) {
    if (coinsQueue.empty()) continue;  // never more coins than the pool holds
    eng::Ref<eng::GameObject> coin = coinsQueue.front();
    coinsQueue.pop_front();
    if (!coin) continue;
    coin->SetActive(true);
    coin->transform().SetPosition(colectedCoinPos);
    const float duration = eng::Random::Range(minDuration, maxDuration);
    if (!tweens || !shown) {
      Land(coin);
      continue;
    }
    eng::Ref<CoinManager> self(*this);
    const eng::TweenId id =
        tweens->MoveTo(coin->transform(), targetPosition, duration).SetEase(easeType).OnComplete([self, coin] {
          if (self) self->Land(coin);
        });
    flying_.push_back({coin, id});
  }
}
