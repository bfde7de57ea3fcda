#include "Utilities/CoinManager.h"

#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

void CoinManager::Awake() {
  if (target) targetPosition = target->position();
  for (int i = 0; i < maxCoin; ++i) {
    eng::Ref<eng::GameObject> coin = world().Instantiate(animateCoinPrefab, &transform());
    if (!coin) break;
    coin->SetActive(false);
    coinsQueue.push_back(coin);
  }
}

void CoinManager::animate(eng::Vec3 colectedCoinPos, int ammount) {
  eng::TweenSystem* tweens = world().GetSystem<eng::TweenSystem>();
  for (int i = 0; i < ammount; ++i) {
    if (coinsQueue.empty()) continue;  // never more coins than the pool holds
    eng::Ref<eng::GameObject> coin = coinsQueue.front();
    coinsQueue.pop_front();
    if (!coin) continue;
    coin->SetActive(true);
    coin->transform().SetPosition(colectedCoinPos);
    const float duration = eng::Random::Range(minDuration, maxDuration);
    eng::Ref<CoinManager> self(*this);
    auto arrive = [self, coin] {
      if (!self || !coin) return;
      coin->SetActive(false);
      self->coinsQueue.push_back(coin);
      ++self->Coins;
    };
    if (!tweens) {
      coin->transform().SetPosition(targetPosition);
      arrive();
      continue;
    }
    tweens->MoveTo(coin->transform(), targetPosition, duration).SetEase(easeType).OnComplete(arrive);
  }
}
