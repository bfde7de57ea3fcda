#pragma once
// Number tweens and the flying-coins money effect. Both run on the world's
// tween system and are never cancelled by their callers.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace eng {
class Transform;
class World;
}  // namespace eng

namespace FluxaExt {

// Calls `step` with each value from `startValue` to `endValue`, then `done`.
void TweenNumber(eng::World& world, float startValue, float endValue, float timeDuration, eng::Ease easeType,
                 std::function<void(float)> step, std::function<void()> done);

// `amount` coins cloned from `templatePath` under `parent` fly from `start` to
// where `end` is now, each on a curve through a random middle point, after a
// random delay of up to `timeDelay`; each destroys itself on arrival, or
// when `parent` (the screen it flies over) is hidden. Over a hidden screen no
// coin is made.
void CreateMoneyEffect(eng::World& world, std::string_view templatePath, const eng::Transform& start,
                       const eng::Transform& end, eng::Transform& parent, float timeDuration, float radius, int amount,
                       float timeDelay);

// The random middle point of one coin's curve: up to `radius` above `start`
// but only half of it below, and half of it to either side.
eng::Vec3 MoneyEffectMiddle(eng::Vec3 start, float radius);

}  // namespace FluxaExt
