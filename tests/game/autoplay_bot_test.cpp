// The autoplay bot through the whole game, as the executable runs it: it
// must finish each level's road (the reward paid, the next scene loaded),
// answer the chest screen that a profile with three keys meets while the
// level is still in play, pick up a key that a walk leads to, travel through
// a vent when no walk leads to the crew, and give up with a line of its own when a scene runs past its bound.
// It knows every screen of the screen table that can stop it, in the
// table's order, so a new screen without an answer shows here first.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay/AutoplayBot.h"
#include "Autoplay/ScreenAnswers.h"
#include "Level/GameManager.h"
#include "Level/PlayerController.h"
#include "MainGame/KeyController.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Models/UnlockingItem.h"
#include "UI/ScreenTable.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class AutoplayBotTest : public GameFixture {
 protected:
  void TearDown() override {
    if (bot_) world().RemoveSystem(*bot_);
    bot_.reset();
    GameFixture::TearDown();
  }

  // Launches from the first scene with the bot on `levels`, and runs until
  // it finishes or `maxSeconds` of game time pass.
  game::AutoplayBot& Play(game::AutoplayBot::Options levels, double maxSeconds) {
    Start(levels);
    Load("Start");
    runner().RunUntil([&] { return bot_->finished(); }, maxSeconds);
    return *bot_;
  }
  // The bot joins a game already under way.
  game::AutoplayBot& Start(game::AutoplayBot::Options levels) {
    bot_ = std::make_unique<game::AutoplayBot>(input(), levels, out_);
    world().AddSystem(*bot_);
    return *bot_;
  }
  std::string Output() const { return out_.str(); }
  void ClearOutput() { out_.str(""); }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

 private:
  std::ostringstream out_;
  std::unique_ptr<game::AutoplayBot> bot_;
};

// A player opened the "POWERS" card and left it open: the bot, started over
// it, closes it and plays on.
TEST_F(AutoplayBotTest, ClosesThePowersCardItFindsOpen) {
  GameConfig::playerData().unlockedGun = true;
  Load("Level_1");
  Frames(2);
  ASSERT_TRUE(Click("PowersButton"));
  Frames(1);
  const eng::GameObject* card = world().Find("UI/PlayerPower");
  ASSERT_TRUE(card && card->activeInHierarchy());
  game::AutoplayBot& bot = Start({1, 1});
  runner().RunUntil([&] { return bot.finished(); }, 240);
  ASSERT_TRUE(bot.finished()) << Output();
  EXPECT_TRUE(bot.allWon()) << Output();
  EXPECT_TRUE(Has(Output(), "level 1: won after ")) << Output();
}

// Only play itself goes without an answer; the rest are answered topmost
// first, as the screen table lists them.
TEST(AutoplayScreens, EveryScreenThatCanStopTheBotHasAnAnswerInTheTablesOrder) {
  std::vector<std::string> answered;
  for (const game::autoplay::ScreenRow& row : game::autoplay::AnswerTable()) answered.push_back(row.name());
  std::vector<std::string> expected;
  for (const game::ScreenEntry& screen : game::ScreenTable())
    if (std::string(screen.name) != "InGame") expected.push_back(screen.name);
  EXPECT_EQ(answered, expected);
}

// One level asked for: the run ends only once the victory screen has paid
// and the next level scene is loaded, so the profile stands on level 2.
TEST_F(AutoplayBotTest, OneLevelRunEndsAfterTheRewardAndTheNextScene) {
  GameConfig::playerData().unlockedGun = true;
  const int money = GameConfig::playerData().money;
  game::AutoplayBot& bot = Play({1, 1}, 240);
  ASSERT_TRUE(bot.finished()) << Output();
  EXPECT_TRUE(bot.allWon()) << Output();
  EXPECT_TRUE(Has(Output(), "level 1: won after ")) << Output();
  EXPECT_EQ(scene(), "Level_2");
  EXPECT_EQ(GameConfig::playerData().level, 1);
  EXPECT_GT(GameConfig::playerData().money, money);
  EXPECT_TRUE(world().quitRequested());
}

// Three keys: the last kill leads to the chest screen while the state is
// still play. The bot opens a chest per key with taps, goes on, and finishes
// the level's road.
TEST_F(AutoplayBotTest, ThreeKeysLeadThroughTheChestScreen) {
  PlayerData& profile = GameConfig::playerData();
  profile.unlockedGun = true;
  profile.SetKeys(3);
  game::AutoplayBot& bot = Play({1, 1}, 300);
  ASSERT_TRUE(bot.finished()) << Output();
  EXPECT_TRUE(bot.allWon()) << Output();
  EXPECT_EQ(profile.numberKeys, 0) << "every key opened a chest";
  EXPECT_EQ(scene(), "Level_2");
  EXPECT_EQ(profile.level, 1);
}

// A key on the level is picked up on the way when a walk leads to it: the
// count goes up by one (the third key then opens the chests after the win).
// A key in a sealed room is left, and the level is won all the same.
TEST_F(AutoplayBotTest, PicksUpTheLevelsKeyWhenAWalkLeadsToIt) {
  const std::vector<std::string> open = {
      "###########", "#T...C...T#", "#.........#", "#....P....#", "#.........#", "#K.......T#", "###########",
  };
  const std::vector<std::string> sealed = {
      "###########", "#T...C...T#", "#.........#", "#....P....#", "#.........#",
      "#........T#", "#####.#####", "####K######", "###########",
  };
  const struct {
    const char* name;
    const std::vector<std::string>& map;
    int keysBefore;
    int keysAfter;
    const char* line;
  } cases[] = {
      {"no keys yet", open, 0, 1, "cleans 0, keys 1"},
      {"one key held", open, 1, 2, "cleans 0, keys 1"},
      {"the third key", open, 2, 0, "cleans 0, keys 1"},
      {"sealed room", sealed, 0, 0, "cleans 0, keys 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ClearOutput();
    const eng::json::Json level = {{"title", "Key Deck"}, {"crewmateSpeed", 1.0}, {"cameraSize", 7.0}, {"map", c.map}};
    const eng::json::Json tasks = {
        {"levels",
         eng::json::Json::array(
             {{{"id", 1}, {"tasksDuration", {20, 20, 20}}, {"crewmates", {{{"taskOrders", {0, 1, 2, 0, 1, 2}}}}}}})}};
    eng::Resources::Override("Levels/Level_1", level.dump());
    eng::Resources::Override("GameData/tasksdata", tasks.dump());
    UseSettings(R"({"enableAds":false,"timeShowButton":0.5,"keyRateAppearance":100})");
    PlayerData& profile = GameConfig::playerData();
    profile.unlockedGun = true;
    profile.SetKeys(c.keysBefore);
    Load("Level_1");
    Frames(2);
    ASSERT_EQ(world().FindObjectsOfType<KeyController>().size(), 1u) << "the level lays its key out";

    game::AutoplayBot& bot = Play({1, 1}, 300);
    ASSERT_TRUE(bot.finished()) << Output();
    EXPECT_TRUE(bot.allWon()) << Output();
    EXPECT_TRUE(Has(Output(), c.line)) << Output();
    EXPECT_EQ(profile.numberKeys, c.keysAfter) << Output();
    EXPECT_EQ(profile.level, 1);
  }
}

// The level loaded again while it plays (the in-game reset, a driver's
// "scene" line): the bot starts it over and wins it, instead of waiting for
// a scene change that never comes.
TEST_F(AutoplayBotTest, StartsALevelOverThatIsLoadedAgain) {
  GameConfig::playerData().unlockedGun = true;
  game::AutoplayBot& bot = Start({1, 1});
  Load("Level_1");
  runner().RunUntil(
      [&] {
        return GameManager::instance.Get() && GameManager::instance.Get()->currentState == GameManager::GameState::play;
      },
      30);
  Seconds(2);
  Load("Level_1");
  runner().RunUntil([&] { return bot.finished(); }, 240);
  ASSERT_TRUE(bot.finished()) << Output();
  EXPECT_TRUE(Has(Output(), "level 1: restarted\n")) << Output();
  EXPECT_TRUE(Has(Output(), "level 1: won after ")) << Output();
  EXPECT_TRUE(bot.allWon()) << Output();
  EXPECT_EQ(scene(), "Level_2");
}

// Videos closed before their end: the gift screen's claim brings an ad and
// nothing else, again and again. The bot gives the item up by the screen's
// other button and goes on to the victory screen and the next level.
TEST_F(AutoplayBotTest, LeavesAScreenWhosePressChangesNothingTheOtherWay) {
  UseSettings(R"({"enableAds":true,"timeShowButton":0.5})");
  ads().SetMode(eng::AdMode::Close);
  PlayerData& profile = GameConfig::playerData();
  profile.unlockedGun = true;
  profile.unlockingItem->SetPercentage(80);
  const std::string item = profile.unlockingItem->id;
  game::AutoplayBot& bot = Play({1, 1}, 300);
  ASSERT_TRUE(bot.finished()) << Output();
  EXPECT_TRUE(bot.allWon()) << Output();
  EXPECT_FALSE(profile.itemsManager()->OwnedItem(item)) << "the item was given up, not claimed";
  EXPECT_EQ(profile.level, 1);
  EXPECT_EQ(scene(), "Level_2");
}

// A scene that cannot end within the bound ends the run with a clear line
// naming what showed, and a failed result, instead of a wait without end.
TEST_F(AutoplayBotTest, GivesUpWithALineWhenASceneRunsPastItsBound) {
  const struct {
    double bound;
    const char* line;
  } cases[] = {
      // The bot waits a moment before its first touch of the start screen.
      {0.2,
       "level 1: gave up after 0.2 s in the scene (bound 0.2 s): stuck on the StartGame screen for 0.2 s, state wait"},
      {1.0, "level 1: gave up after 1.0 s in the scene (bound 1 s): still playing, kills 0 of 2, state play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bound);
    TearDown();
    SetUp();
    ClearOutput();
    GameConfig::playerData().unlockedGun = true;
    game::AutoplayBot& bot = Play({1, 1, c.bound}, 60);
    ASSERT_TRUE(bot.finished()) << Output();
    EXPECT_TRUE(bot.gaveUp());
    EXPECT_FALSE(bot.allWon());
    EXPECT_TRUE(Has(Output(), c.line)) << Output();
    EXPECT_TRUE(world().quitRequested());
  }
}

// The impostor starts in a room of its own; the only way to the crewmate is
// the vent in its room, which leads to the crew's room.
TEST_F(AutoplayBotTest, TravelsThroughAVentWhenNoWalkLeadsToTheCrew) {
  const eng::json::Json level = {{"title", "Vent Deck"},
                                 {"crewmateSpeed", 1.0},
                                 {"cameraSize", 7.0},
                                 {"map",
                                  {
                                      "#########",
                                      "#T..C..T#",
                                      "#.......#",
                                      "#V......#",
                                      "#########",
                                      "#V......#",
                                      "#...P...#",
                                      "#.......#",
                                      "#########",
                                  }}};
  const eng::json::Json tasks = {
      {"levels", eng::json::Json::array(
                     {{{"id", 1}, {"tasksDuration", {30, 30}}, {"crewmates", {{{"taskOrders", {0, 1, 0, 1}}}}}}})}};
  eng::Resources::Override("Levels/Level_1", level.dump());
  eng::Resources::Override("GameData/tasksdata", tasks.dump());
  UseSettings(R"({"enableAds":false,"timeShowButton":0.5})");
  GameConfig::playerData().unlockedGun = true;

  game::AutoplayBot& bot = Play({1, 1}, 200);
  ASSERT_TRUE(bot.finished()) << Output();
  EXPECT_TRUE(bot.allWon()) << Output();
  EXPECT_TRUE(Has(Output(), "level 1: won after ")) << Output();
  EXPECT_FALSE(Has(Output(), "vent trips 0")) << Output();
  EXPECT_EQ(GameConfig::playerData().level, 1);
}

}  // namespace
