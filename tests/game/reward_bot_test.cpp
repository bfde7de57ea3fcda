// The autoplay bot meets the daily reward and lucky spin screens (and the
// popup of an item won there) and finds its way back to play, without
// hanging, leaving behind what its road took: nothing claimed on the way
// back from the calendar, the spin's prize paid or owned, every screen closed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Autoplay/AutoplayBot.h"
#include "Level/GameManager.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/PlayerItemsManager.h"
#include "UI/ItemUnlocked/ItemUnlockedControl.h"
#include "reward_support.h"

namespace {

class RewardBotTest : public rewardtest::RewardFixture {
 protected:
  // Lets the bot play from here; true once the level is in play.
  bool BotReachesPlay(double limit) {
    std::ostringstream out;
    game::AutoplayBot bot(input(), {1, 1}, out);
    world().AddSystem(bot);
    const bool playing = runner().RunUntil(
        [] { return GameManager::instance && GameManager::instance->currentState == GameManager::GameState::play; },
        limit);
    world().RemoveSystem(bot);
    return playing;
  }
  // The sector the wheel stopped on, as the wheel's own angle tells it.
  const SpinRewardData& Landed() {
    const int k = static_cast<int>(-Spin().wheelAngle() / 45.0f + 0.5f) % 8;
    return GameConfig::luckySpinData().spinRewardsData[static_cast<std::size_t>(k)];
  }
  void ExpectEveryScreenClosed() {
    EXPECT_FALSE(Shown(Daily()));
    EXPECT_FALSE(Shown(Spin()));
    EXPECT_FALSE(Shown(As<ItemUnlockedControl>(Ui().itemUnlockedControl)));
    EXPECT_FALSE(Shown(Ui().startGameCtrl));
  }
};

TEST_F(RewardBotTest, TheBotLeavesTheDailyRewardScreen) {
  Use({});
  Pin("2026-03-10 10:00:00");
  Launch();
  const int before = GameConfig::playerData().money;
  OpenDaily();
  EXPECT_TRUE(BotReachesPlay(5));
  ExpectEveryScreenClosed();
  // Its way out is the back button: day one stays due for the player.
  EXPECT_EQ(GameConfig::playerData().money, before);
  EXPECT_FALSE(GameConfig::playerDailyRewardData().playerDailyRewards[0].hasReceived);
}

TEST_F(RewardBotTest, TheBotWaitsOutASpinClaimsTheItemAndLeaves) {
  Use({});
  Pin("2026-03-10 10:00:00");
  Launch();
  OpenSpin();
  Spin().itemRateAppearance = 101;  // the spin ends on the item-won popup
  const auto wheel = GameConfig::luckySpinData().spinRewardsData;
  ASSERT_TRUE(Click("freeSpin"));
  EXPECT_TRUE(BotReachesPlay(10));
  ExpectEveryScreenClosed();
  std::string won;
  for (const auto& sector : wheel)
    if (!sector.itemId.empty() && GameConfig::playerData().itemsManager()->OwnedItem(sector.itemId)) {
      EXPECT_TRUE(won.empty()) << "only one item is won: " << won << " and " << sector.itemId;
      won = sector.itemId;
    }
  ASSERT_FALSE(won.empty()) << "the won item is owned";
  // The popup's claim brought a new wheel without it.
  for (const auto& sector : GameConfig::luckySpinData().spinRewardsData) EXPECT_NE(sector.itemId, won);
}

TEST_F(RewardBotTest, TheBotWaitsOutAMoneySpinAndLeavesWithItPaid) {
  Use({});
  Pin("2026-03-10 10:00:00");
  Launch();
  const int before = GameConfig::playerData().money;
  OpenSpin();
  Spin().itemRateAppearance = 0;  // every spin pays money
  ASSERT_TRUE(Click("freeSpin"));
  EXPECT_TRUE(BotReachesPlay(10));
  ExpectEveryScreenClosed();
  const SpinRewardData& sector = Landed();
  ASSERT_EQ(sector.type, "money");
  EXPECT_GE(sector.moneyBonus, 100);
  EXPECT_EQ(GameConfig::playerData().money, before + sector.moneyBonus);
}

}  // namespace
