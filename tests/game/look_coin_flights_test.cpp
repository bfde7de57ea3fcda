// Coins never outlive the screen they fly over: hidden mid-flight, a reward
// screen takes its coins with it, and the level's display lands the win's
// coins (counted, back in their pool) when a reward screen takes its place.
// The money paid is the screen's amount all the same.
#include <string>

#include "Level/UiManager.h"
#include "UI/DailyReward/DailyRewardControl.h"
#include "UI/Victory/VictoryControl.h"
#include "Utilities/CoinManager.h"
#include "engine/scene/GameObject.h"
#include "reward_support.h"

namespace {

using rewardtest::RewardFixture;

class CoinFlightsTest : public RewardFixture {
 protected:
  // Coins of a money effect anywhere in the scene, and how many are drawn.
  int MoneyCoins(bool drawnOnly) {
    int n = 0;
    for (const auto& o : world().objects())
      if (o->name() == "Money Effect" && !o->destroying() && (!drawnOnly || o->activeInHierarchy())) ++n;
    return n;
  }
};

TEST_F(CoinFlightsTest, AVictoryScreenHiddenMidFlightTakesItsCoinsAndStillPays) {
  Use({.timeShowButton = 0.5f, .bonusMoneyLevel = 100});
  StartLevel(3);
  const int before = GameConfig::playerData().money;
  Manager().win();
  Seconds(0.6);
  ASSERT_TRUE(Click("ReciveMoneyButton"));
  Seconds(0.3);
  EXPECT_EQ(MoneyCoins(true), 20) << "in flight";
  Ui().victoryCtrl->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(MoneyCoins(false), 0) << "no coin is left to show up later";
  EXPECT_EQ(GameConfig::playerData().money, before + 100);
}

TEST_F(CoinFlightsTest, LeavingTheDailyRewardMidFlightLeavesNoCoinBehind) {
  Launch();
  const int before = GameConfig::playerData().money;
  OpenDaily();
  ASSERT_TRUE(Click("claimButton"));
  Frames(6);
  EXPECT_EQ(MoneyCoins(true), 10);
  ASSERT_TRUE(Click("back"));
  Frames(1);
  ASSERT_TRUE(Shown(Ui().startGameCtrl));
  EXPECT_EQ(MoneyCoins(false), 0);
  EXPECT_EQ(GameConfig::playerData().money, before + 200);
  // Opened again at once: nothing still flying on it.
  OpenDaily();
  EXPECT_EQ(MoneyCoins(false), 0);
}

TEST_F(CoinFlightsTest, TheWinsCoinsLandWhenTheRewardScreenOpens) {
  StartLevel(3);
  Manager().play();
  Frames(2);
  auto* coins = world().FindObjectOfType<CoinManager>();
  ASSERT_TRUE(coins);
  ASSERT_EQ(coins->idleCoins(), 10u);
  const int before = GameConfig::playerData().money;
  Manager().win();
  Frames(1);
  ASSERT_TRUE(Shown(Ui().victoryCtrl));
  EXPECT_EQ(coins->Coins, 10) << "every coin landed and counted";
  EXPECT_EQ(coins->idleCoins(), 10u);
  EXPECT_EQ(coins->flyingCoins(), 0u);
  for (eng::Transform* c : coins->transform().children()) EXPECT_FALSE(c->gameObject().activeSelf());
  EXPECT_EQ(GameConfig::playerData().money, before) << "a win pays on the victory screen, not by its coins";
  // A later win over the hidden display flies nothing either.
  coins->animate({0, 0, 0}, 10);
  EXPECT_EQ(coins->Coins, 20);
  EXPECT_EQ(coins->flyingCoins(), 0u);
}

}  // namespace
