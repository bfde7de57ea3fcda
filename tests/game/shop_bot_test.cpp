// The autoplay bot meets the shop, the upgrade screen and the old shop scene
// and finds its way back to play, without hanging.
#include <sstream>

#include "Autoplay/AutoplayBot.h"
#include "Level/GameManager.h"
#include "shop_support.h"

namespace {

class ShopBotTest : public shoptest::ShopFixture {
 protected:
  // Lets the bot play from here; true once a level is in play.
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

TEST_F(ShopBotTest, TheBotLeavesTheShop) {
  Open(500);
  ASSERT_TRUE(Click("UI/StartGame/ShopButton"));
  Frames(1);
  EXPECT_TRUE(BotReachesPlay(5));
  EXPECT_EQ(Profile().money, 500) << "it buys nothing";
}

TEST_F(ShopBotTest, TheBotLeavesTheUpgradeScreen) {
  Open(5000, false, 9);
  ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
  Frames(1);
  EXPECT_TRUE(BotReachesPlay(5));
  EXPECT_EQ(Profile().money, 5000);
}

TEST_F(ShopBotTest, TheBotLeavesTheOldShopScene) {
  Open(0);
  Load("Shop");
  Frames(1);
  EXPECT_TRUE(BotReachesPlay(8));
}

}  // namespace
