// The autoplay bot meets the shop, the upgrade screen and the old shop scene
// and finds its way back to play, without hanging, leaving behind only the
// screen closed: nothing bought, upgraded or put on.
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay/AutoplayBot.h"
#include "Level/GameManager.h"
#include "UI/PlayerItems/PlayerItemsControl.h"
#include "UI/UpgradeItems/UpgradeItemsControl.h"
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
  // What the player owns and wears, to be found unchanged.
  static std::string Belongings() {
    std::string out = SavedLoadout();
    for (const PlayerItem* item : Items().GetOwnItems()) out += " " + item->id + ":" + std::to_string(item->level);
    return out;
  }
  static std::string SavedLoadout() {
    const CharacterData& c = Loadout();
    return c.hat + "|" + c.skin + "|" + c.pet + "|" + c.weapon;
  }
  template <class Screen>
  bool ScreenShown() {
    const Screen* s = world().FindObjectOfType<Screen>(true);
    return s && s->gameObject().activeInHierarchy();
  }
};

TEST_F(ShopBotTest, TheBotLeavesTheShop) {
  Open(500);
  const std::string before = Belongings();
  ASSERT_TRUE(Click("UI/StartGame/ShopButton"));
  Frames(1);
  ASSERT_TRUE(ScreenShown<PlayerItemsControl>());
  EXPECT_TRUE(BotReachesPlay(5));
  EXPECT_FALSE(ScreenShown<PlayerItemsControl>());
  EXPECT_EQ(Profile().money, 500) << "it buys nothing";
  EXPECT_EQ(Belongings(), before) << "nor keeps a tried-on item";
}

TEST_F(ShopBotTest, TheBotLeavesTheUpgradeScreen) {
  Open(5000, false, 9);
  const std::string before = Belongings();
  ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
  Frames(1);
  ASSERT_TRUE(ScreenShown<UpgradeItemsControl>());
  EXPECT_TRUE(BotReachesPlay(5));
  EXPECT_FALSE(ScreenShown<UpgradeItemsControl>());
  EXPECT_EQ(Profile().money, 5000);
  EXPECT_EQ(Belongings(), before) << "it upgrades nothing";
}

TEST_F(ShopBotTest, TheBotLeavesTheOldShopScene) {
  Open(0);
  const std::string before = Belongings();
  Load("Shop");
  Frames(1);
  EXPECT_TRUE(BotReachesPlay(8));
  EXPECT_EQ(scene(), "Level_1") << "back to the level it was on";
  EXPECT_EQ(Belongings(), before);
  EXPECT_EQ(store().GetInt("SelectedCharactere", -1), -1) << "it picks no character";
}

}  // namespace
