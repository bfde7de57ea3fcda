#include "Utilities/FluxaExt.h"

#include <array>

#include "Utilities/FlyingCoin.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace FluxaExt {

void TweenNumber(eng::World& world, float startValue, float endValue, float timeDuration, eng::Ease easeType,
                 std::function<void(float)> step, std::function<void()> done) {
  eng::TweenSystem* tweens = world.GetSystem<eng::TweenSystem>();
  if (!tweens) {
    // Without tweens the count lands at once, so callers still move on.
    if (step) step(endValue);
    if (done) done();
    return;
  }
  tweens->Value(startValue, endValue, timeDuration)
      .SetEase(easeType)
      .OnUpdate(std::move(step))
      .OnComplete(std::move(done));
}

eng::Vec3 MoneyEffectMiddle(eng::Vec3 start, float radius) {
  // Vertical first, then horizontal: the order of the draws is part of what
  // a seeded run reproduces.
  const float up = eng::Random::Range(-radius / 2, radius);
  const float right = eng::Random::Range(-radius / 2, radius / 2);
  return start + eng::Vec3::Up() * up + eng::Vec3::Right() * right;
}

void CreateMoneyEffect(eng::World& world, std::string_view templatePath, const eng::Transform& start,
                       const eng::Transform& end, eng::Transform& parent, float timeDuration, float radius, int amount,
                       float timeDelay) {
  if (amount < 1) return;
  // Coins over a hidden screen would never be seen: that flight is over before it starts.
  if (!parent.gameObject().activeInHierarchy()) return;
  eng::TweenSystem* tweens = world.GetSystem<eng::TweenSystem>();
  const eng::Vec3 from = start.position();
  const eng::Vec3 to = end.position();
  for (int i = 0; i < amount; ++i) {
    eng::Ref<eng::GameObject> coin = world.Instantiate(templatePath, from, eng::Quat::Identity(), &parent);
    if (!coin) return;
    coin->AddComponent<FlyingCoin>();  // gone with its screen
    const eng::Vec3 middle = MoneyEffectMiddle(from, radius);
    const float delay = eng::Random::Range(0.0f, timeDelay);
    if (!tweens) {
      world.Destroy(*coin);
      continue;
    }
    const std::array<eng::Vec3, 3> points{from, middle, to};
    tweens->MoveAlongPath(coin->transform(), points, timeDuration)
        .SetSubdivisions(10)
        .SetDelay(delay)
        .OnComplete([coin, &world] {
          if (coin) world.Destroy(*coin);
        });
  }
}

}  // namespace FluxaExt
