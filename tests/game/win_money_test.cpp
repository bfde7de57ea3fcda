// The in-level coin pool and the money effect's flying coins.
#include <gtest/gtest.h>

#include <algorithm>

#include "Utilities/CoinManager.h"
#include "Utilities/FluxaExt.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Runs the two coin effects in a bare world with a tween system, stepping time by hand. The pooled
// effect reuses a fixed set of coins and returns them hidden, while the screen effect creates a
// coin for each unit asked for and destroys it on arrival. Both aim at the place their target had
// when it was captured, even if it moves afterwards. The random middle point of the flight is
// checked separately for its range and for repeating under the same seed.
class MoneyEffectTest : public ::testing::Test {
 protected:
  MoneyEffectTest() {
    world.AddSystem(tweens);
    world.RegisterTemplate("Coin", [](eng::World& w) -> eng::GameObject& { return w.CreateObject("Coin"); });
  }
  // Objects already marked for destruction are left out, so a coin stops counting as soon as it is
  // given up.
  int Count(const char* name) const {
    return static_cast<int>(std::count_if(world.objects().begin(), world.objects().end(),
                                          [name](const auto& o) { return o->name() == name && !o->destroying(); }));
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Step(1.0f / 60);
  }

  // Declared before the world, which holds it as a system, and so destroyed after it.
  eng::TweenSystem tweens;
  eng::World world;
};

TEST_F(MoneyEffectTest, APoolSmallerThanTheRequestFliesOnlyItsCoins) {
  eng::GameObject& target = world.CreateObject("Target");
  target.transform().SetPosition({100, 200, 0});
  eng::GameObject& holder = world.CreateObject("Coins");
  // Kept inactive while the fields are filled in, so that activation builds the pool with the
  // right template, size and target.
  holder.SetActive(false);
  auto& coins = holder.AddComponent<CoinManager>();
  coins.animateCoinPrefab = "Coin";
  coins.maxCoin = 5;
  coins.target = eng::Ref<eng::Transform>(target.transform());
  holder.SetActive(true);
  ASSERT_EQ(coins.idleCoins(), 5u);
  target.transform().SetPosition({-50, -50, 0});  // captured at creation: not followed

  // Ten coins are asked for and five exist, so the pool empties and the rest of the request is
  // dropped.
  coins.animate({0, 0, 0}, 10);
  EXPECT_EQ(coins.idleCoins(), 0u);
  EXPECT_EQ(Count("Coin"), 5) << "no coin is made beyond the pool";
  Run(coins.maxDuration + 0.1f);
  // Only coins that really flew are counted: five, not the ten requested.
  EXPECT_EQ(coins.Coins, 5);
  EXPECT_EQ(coins.idleCoins(), 5u);
  for (eng::Transform* child : holder.transform().children()) {
    EXPECT_FALSE(child->gameObject().activeSelf());
    EXPECT_NEAR(child->position().x, 100, 1e-3);
    EXPECT_NEAR(child->position().y, 200, 1e-3);
  }
}

TEST_F(MoneyEffectTest, MiddlePointsStayInTheirRanges) {
  eng::Random::Seed(99);
  const eng::Vec3 start{10, 20, 0};
  // The starting extremes lie far outside the range, so the first sample replaces them all.
  float lowUp = 1e9f, highUp = -1e9f, lowRight = 1e9f, highRight = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    const eng::Vec3 m = FluxaExt::MoneyEffectMiddle(start, 150);
    lowUp = std::min(lowUp, m.y - start.y);
    highUp = std::max(highUp, m.y - start.y);
    lowRight = std::min(lowRight, m.x - start.x);
    highRight = std::max(highRight, m.x - start.x);
    EXPECT_FLOAT_EQ(m.z, start.z);
  }
  // Up to the whole radius above, only half of it below; half to either side.
  EXPECT_GE(lowUp, -75);
  EXPECT_LE(highUp, 150);
  // The bounds alone would also accept a constant point. These checks require the samples to come
  // within 5 units of each limit, -75 and 150 for a radius of 150.
  EXPECT_LT(lowUp, -70);
  EXPECT_GT(highUp, 145);
  EXPECT_GE(lowRight, -75);
  EXPECT_LE(highRight, 75);
  EXPECT_LT(lowRight, -70);
  EXPECT_GT(highRight, 70);

  // The same seed gives the same points.
  eng::Random::Seed(99);
  // Seeded again before each draw, because a draw moves the generator on.
  const eng::Vec3 a = FluxaExt::MoneyEffectMiddle(start, 150);
  eng::Random::Seed(99);
  const eng::Vec3 b = FluxaExt::MoneyEffectMiddle(start, 150);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
}

TEST_F(MoneyEffectTest, CoinsFlyToWhereTheEndWasAndDestroyThemselves) {
  eng::GameObject& parent = world.CreateObject("Screen");
  eng::GameObject& start = world.CreateObject("Start");
  eng::GameObject& end = world.CreateObject("End");
  end.transform().SetPosition({300, 400, 0});
  FluxaExt::CreateMoneyEffect(world, "Coin", start.transform(), end.transform(), parent.transform(), 1, 150, 0, 0.2f);
  EXPECT_EQ(Count("Coin"), 0) << "no coin for an amount of 0";

  FluxaExt::CreateMoneyEffect(world, "Coin", start.transform(), end.transform(), parent.transform(), 1, 150, 20, 0.2f);
  EXPECT_EQ(Count("Coin"), 20);
  end.transform().SetPosition({-300, -400, 0});
  // The end point moved just after launch, so nearly the whole flight happens with the target
  // elsewhere.
  Run(0.9f);
  EXPECT_EQ(Count("Coin"), 20) << "still flying";
  // Near the end a coin is close to the old end point, not the new one.
  for (eng::Transform* child : parent.transform().children())
    EXPECT_GT(child->position().x, 0) << "follows the end's old position";
  // About 1.3 seconds in total, by which time every coin has arrived and removed itself.
  Run(0.4f);
  EXPECT_EQ(Count("Coin"), 0);
}

}  // namespace
