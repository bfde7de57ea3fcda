// The canvas update lays out only what changed: over a session of every
// screen, the rectangles after each frame's update are those of a layout of
// every canvas whole (see layout_witness.h). The autoplay bot plays the
// levels and answers the screens between them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "Autoplay/AutoplayBot.h"
#include "Level/GameManager.h"
#include "Models/PlayerData.h"
#include "layout_witness.h"
#include "reward_support.h"

namespace {

class DirtyLayoutSession : public rewardtest::RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    world().AddSystem(witness_);
  }
  void TearDown() override {
    world().RemoveSystem(witness_);
    RewardFixture::TearDown();
  }
  // The bot plays from here until `done` or the limit.
  template <class Done>
  bool Bot(game::AutoplayBot::Options levels, double limit, Done done) {
    std::ostringstream out;
    game::AutoplayBot bot(input(), levels, out);
    world().AddSystem(bot);
    const bool ok = runner().RunUntil([&] { return done(bot); }, limit);
    world().RemoveSystem(bot);
    return ok;
  }
  bool BotReachesPlay(double limit) {
    return Bot({1, 1}, limit, [](game::AutoplayBot&) {
      return GameManager::instance && GameManager::instance->currentState == GameManager::GameState::play;
    });
  }
  void ExpectAgreed() {
    EXPECT_GT(witness_.frames, 60);
    EXPECT_EQ(witness_.mismatches, 0) << witness_.Report();
  }

  uitest::LayoutWitness witness_;
};

// The start screen, play, the chest screen (three keys), the gift screen
// (the item one win from unlocked), the victory screen, the levels after it
// and the bonus game after the fifth.
TEST_F(DirtyLayoutSession, PlayAndEveryRewardScreenAndTheBonusGame) {
  Launch();
  PlayerData& p = GameConfig::playerData();
  p.SetKeys(3);
  if (p.unlockingItem) p.unlockingItem->SetPercentage(80);
  Frames(30);
  std::set<std::string> seen;
  EXPECT_TRUE(Bot({1, 5}, 900, [&](game::AutoplayBot& bot) {
    if (scene() == "MiniGame") seen.insert("bonus");
    if (GamePlayUIControl* ui = Switcher()) {
      if (Shown(ui->topPrizeControl)) seen.insert("chests");
      if (Shown(ui->giftControl)) seen.insert("gift");
      if (Shown(ui->victoryCtrl)) seen.insert("victory");
      if (Shown(ui->inGameCtrl)) seen.insert("play");
    }
    return bot.finished();
  }));
  EXPECT_EQ(seen, (std::set<std::string>{"bonus", "chests", "gift", "play", "victory"}));
  ExpectAgreed();
}

TEST_F(DirtyLayoutSession, ShopAndUpgrades) {
  Launch();
  GameConfig::playerData().money = 5000;
  ASSERT_TRUE(Click("UI/StartGame/ShopButton"));
  Frames(60);
  EXPECT_TRUE(Shown(Ui().playerItemsCtrl));
  EXPECT_TRUE(BotReachesPlay(10));
  GameConfig::playerData().SetLevel(9);  // upgrades open from the tenth level
  Load("Level_10");
  Frames(3);
  ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
  Frames(60);
  EXPECT_TRUE(Shown(Ui().upgradeItemsCtrl));
  EXPECT_TRUE(BotReachesPlay(10));
  ExpectAgreed();
}

TEST_F(DirtyLayoutSession, DailyRewardAndLuckySpin) {
  Pin("2026-03-10 10:00:00");
  Launch();
  OpenDaily();
  Frames(30);
  EXPECT_TRUE(BotReachesPlay(5));
  Load("Level_1");
  Frames(3);
  OpenSpin();
  Spin().itemRateAppearance = 101;  // the spin ends on the item-won popup
  ASSERT_TRUE(Click("freeSpin"));
  Frames(30);
  EXPECT_TRUE(BotReachesPlay(10));
  ExpectAgreed();
}

TEST_F(DirtyLayoutSession, TheLossScenes) {
  ads().Initialize();
  Load("EjectScene");
  Seconds(4);
  Load("ReportScene");
  Seconds(4);
  EXPECT_TRUE(BotReachesPlay(10));
  ExpectAgreed();
}

}  // namespace
