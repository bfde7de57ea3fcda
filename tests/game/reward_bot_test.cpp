// The autoplay bot meets the daily reward and lucky spin screens (and the
// popup of an item won there) and finds its way back to play, without
// hanging.
#include <gtest/gtest.h>

#include <sstream>

#include "Autoplay/AutoplayBot.h"
#include "Level/GameManager.h"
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
};

TEST_F(RewardBotTest, TheBotLeavesTheDailyRewardScreen) {
  Use({});
  Pin("2026-03-10 10:00:00");
  Launch();
  OpenDaily();
  EXPECT_TRUE(BotReachesPlay(5));
}

TEST_F(RewardBotTest, TheBotWaitsOutASpinClaimsTheItemAndLeaves) {
  Use({});
  Pin("2026-03-10 10:00:00");
  Launch();
  OpenSpin();
  Spin().itemRateAppearance = 101;  // the spin ends on the item-won popup
  ASSERT_TRUE(Click("freeSpin"));
  EXPECT_TRUE(BotReachesPlay(10));
}

}  // namespace
