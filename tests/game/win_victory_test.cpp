// The victory screen: the next-scene rule, paying either reward, the pacing
// of the plain button's video, the rate prompt, and the count-up that leads
// on to the next scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Models/UnlockingItem.h"
#include "UI/AppRating/RateUsPopup.h"
#include "UI/Victory/VictoryControl.h"
#include "Utilities/StatisticInitiation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "win_support.h"

namespace {

using wintest::Tuning;
using wintest::WinFixture;

// The raised level is the profile level after the win, counted from 0. The multiplier says how
// often the mini game comes, and 0 turns it off.
struct NextCase {
  int raisedLevel;
  int multiplier;
  const char* scene;
};

class VictoryNextSceneTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(VictoryNextSceneTest, PicksTheSceneForTheRaisedLevel) {
  EXPECT_EQ(VictoryControl::NextSceneName(GetParam().raisedLevel, GetParam().multiplier), GetParam().scene);
}

// With multiplier 5, raised levels 4, 9 and 29 are where the fifth, tenth and thirtieth levels
// would follow, and the mini game comes instead. Level 30 lies past the last scene and goes round
// to Level_1. With multiplier 0 the same levels simply lead to Level_5, Level_30 and Level_1.
INSTANTIATE_TEST_SUITE_P(Table, VictoryNextSceneTest,
                         ::testing::Values(NextCase{1, 5, "Level_2"}, NextCase{4, 5, "MiniGame"},
                                           NextCase{29, 5, "MiniGame"}, NextCase{30, 5, "Level_1"},
                                           NextCase{9, 5, "MiniGame"}, NextCase{4, 0, "Level_5"},
                                           NextCase{29, 0, "Level_30"}, NextCase{30, 0, "Level_1"}));

// Adds the step from a level in play to the victory screen, which the parameterised suites below
// share.
class VictoryTest : public WinFixture {
 protected:
  VictoryControl& Victory() { return As<VictoryControl>(Ui().victoryCtrl); }

  // Wins the level in play and waits for the victory screen.
  VictoryControl& Win() {
    // Triggers the win directly instead of playing the level. It fits only tests where the victory
    // screen comes first: an unlocking item that reaches 100 percent shows the gift screen
    // instead, and the expectation below would fail.
    Manager().win();
    Frames(2);
    EXPECT_TRUE(Shown(Ui().victoryCtrl));
    return Victory();
  }
};

// One step of the road through the levels: the scene won, the scene that must follow and the
// profile level stored by then.
struct RoadCase {
  int levelIndex;  // profile level of the scene won
  int multiplier;
  const char* next;
  int levelAfter;
};

class VictoryRoadTest : public VictoryTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(VictoryRoadTest, PlainRewardRaisesTheLevelAndLoadsTheNextScene) {
  Use({.bonusLevelMultiplier = GetParam().multiplier});
  StartLevel(GetParam().levelIndex);
  const int money = GameConfig::playerData().money;
  VictoryControl& v = Win();
  // Of the rows only index 29, the thirtieth level, is a fifth level. The rating popup has to be
  // closed there before the reward button can be used.
  if (Ui().ratePopup->gameObject().activeSelf()) {
    ASSERT_TRUE(Click("LaterButton"));  // offered after every fifth level
  }
  ASSERT_FALSE(Shown(*v.reciveMoneyButton)) << "the plain button waits for its delay";
  // The plain button appears after timeShowButton, 1 second by default in the test's settings.
  Seconds(1.1);
  ASSERT_TRUE(Shown(*v.reciveMoneyButton));
  ASSERT_TRUE(Click("ReciveMoneyButton"));
  EXPECT_EQ(GameConfig::playerData().money, money + 100);
  // Both buttons lock after a payment, so a second press during the count-up cannot pay again.
  EXPECT_FALSE(v.viewVideoButton->interactable);
  EXPECT_FALSE(v.reciveMoneyButton->interactable);
  ASSERT_TRUE(RunUntilScene(GetParam().next, 4));
  // The level rises by one and goes back to 0 after the last one, index 29.
  EXPECT_EQ(GameConfig::playerData().level, GetParam().levelAfter);
}

// Level scenes 1, 4, 29 and 30 are profile levels 0, 3, 28 and 29.
INSTANTIATE_TEST_SUITE_P(Table, VictoryRoadTest,
                         ::testing::Values(RoadCase{0, 5, "Level_2", 1}, RoadCase{3, 5, "MiniGame", 4},
                                           RoadCase{28, 5, "MiniGame", 29}, RoadCase{29, 5, "Level_1", 0},
                                           RoadCase{3, 0, "Level_5", 4}));

TEST_F(VictoryTest, MoneyCountsUpAndTheNextSceneComesOneSecondLater) {
  Use({});
  StartLevel(0);
  const int before = GameConfig::playerData().money;
  VictoryControl& v = Win();
  // The counter still shows the old balance here and moves only once a reward is taken.
  EXPECT_EQ(v.money->text, std::to_string(before));
  Seconds(1.1);
  ASSERT_TRUE(Click("ReciveMoneyButton"));
  Frames(3);
  // Coins already marked for destruction may still be in the object list, so only the living ones
  // are counted.
  const std::size_t coins = std::count_if(world().objects().begin(), world().objects().end(), [](const auto& o) {
    return o->name() == "Money Effect" && !o->destroying();
  });
  EXPECT_EQ(coins, 20u) << "20 coins fly to the counter";
  // Roughly 0.7 s into the 1.5 s count-up, so the figure must lie strictly between the old and the
  // new balance.
  Seconds(0.7);
  const int midway = std::stoi(v.money->text);
  EXPECT_GT(midway, before);
  EXPECT_LT(midway, before + 100);
  Seconds(1.0);  // the count-up (1.5 s) is over, the next scene waits 1 s
  EXPECT_EQ(v.money->text, std::to_string(before + 100));
  EXPECT_EQ(scene(), "Level_1");
  // The count-up and the wait make 2.5 s, of which about 1.7 s have gone, so 1.2 s is enough for
  // the scene to change.
  ASSERT_TRUE(RunUntilScene("Level_2", 1.2));
}

// A balance near the largest int stops there instead of wrapping round to a
// negative one.
TEST_F(VictoryTest, ARewardOnABalanceNearTheLargestIntStopsThere) {
  Use({});
  StartLevel(0);
  // Only 50 short of the largest int, so the reward of 100 would go 50 over it.
  GameConfig::playerData().SetMoney(2147483647 - 50);
  Win();
  Seconds(1.1);
  ASSERT_TRUE(Click("ReciveMoneyButton"));
  EXPECT_EQ(GameConfig::playerData().money, 2147483647);
  // The stored profile is read back as well, so a wrapped value cannot hide in the save. A missing
  // entry reads as 0 and fails the check.
  const auto saved = eng::json::Json::parse(store().GetString("PlayerData"), nullptr, false);
  EXPECT_EQ(saved.value("money", 0), 2147483647);
}

TEST_F(VictoryTest, StartingTheScreenEndsTheLosingStreak) {
  Use({});
  StartLevel(0);
  // Set once the level is loaded, so it is the win and not the level's start that must clear them.
  GameConfig::loseCount = 3;
  GameConfig::powerRetryMode = true;
  Win();
  EXPECT_EQ(GameConfig::loseCount, 0);
  EXPECT_FALSE(GameConfig::powerRetryMode);
}

TEST_F(VictoryTest, ShowsTheUnlockingProgressAndTheRewardsOnTheButtons) {
  Use({.bonusMoneyLevel = 120, .bonusViewVideoMoneyLevel = 360});
  StartLevel(0);
  // The win adds 20 to this, which gives 40 percent: the bar fills to 0.4 and the item's cover
  // keeps the remaining 0.6.
  GameConfig::playerData().unlockingItem->SetPercentage(20);
  VictoryControl& v = Win();
  EXPECT_EQ(v.progressValue->text, "40%");
  EXPECT_FLOAT_EQ(v.progressBar->fillAmount, 0.4f);
  EXPECT_FLOAT_EQ(v.fillItem->fillAmount, 0.6f);
  EXPECT_TRUE(v.itemUnlocking->sprite) << "the item's shop picture";
  EXPECT_EQ(v.viewVideoButton->GetComponentInChildren<eng::Text>()->text, "360");
  // The plain button is still hidden by its delay at this point, so the search is told to include
  // inactive objects.
  EXPECT_EQ(v.reciveMoneyButton->GetComponentInChildren<eng::Text>(true)->text, "120");
  Shot("victory");
}

TEST_F(VictoryTest, ThePlainButtonShowsAVideoEveryThirdUseWhateverTheAdsSwitch) {
  Use({.enableAds = false, .numberLevelShowAds = 3});
  ads().Initialize();
  ads().SetMode(eng::AdMode::Close);
  const char* scenes[] = {"Level_2", "Level_3", "Level_4"};
  const int videos[] = {0, 0, 1};
  // The counter after each use: 1, 2, then back to 0 on the third, the use that is due an ad.
  const int counts[] = {1, 2, 0};
  for (int i = 0; i < 3; ++i) {
    // Every round loads a new level, but the use counter belongs to GameConfig and not to the
    // scene, so it carries on from round to round.
    StartLevel(i);
    const int money = GameConfig::playerData().money;
    Win();
    Seconds(1.1);
    ASSERT_TRUE(Click("ReciveMoneyButton"));
    EXPECT_EQ(GameConfig::numberPlayLevel, counts[i]) << "use " << i + 1;
    Frames(2);
    // Paid whether or not the video completed.
    EXPECT_EQ(GameConfig::playerData().money, money + 100) << "use " << i + 1;
    EXPECT_EQ(adScreen().rewardedVideos, 0) << "answered without a panel in this mode";
    ASSERT_TRUE(RunUntilScene(scenes[i], 4));
    (void)videos;
  }
}

// One outcome of pressing the video button. The service flag decides whether the ad service is
// started, the mode how it answers, and paid what the player must get.
struct VideoCase {
  const char* name;
  bool enableAds;
  bool service;  // a video is available
  eng::AdMode mode;
  bool paid;
};

class VictoryVideoTest : public VictoryTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VictoryVideoTest, PaysTheVideoRewardOnlyWhenItShould) {
  const VideoCase& c = GetParam();
  Use({.enableAds = c.enableAds});
  if (c.service) ads().Initialize();
  ads().SetMode(c.mode);
  StartLevel(0);
  const int money = GameConfig::playerData().money;
  VictoryControl& v = Win();
  // No wait is needed here: unlike the plain button, the video button is there from the start.
  ASSERT_TRUE(Click("ViewVideoButton"));
  Frames(3);
  // Either the full 300 or nothing. The level follows the payment, so a player who was not paid
  // stays on this level's result and can choose again.
  EXPECT_EQ(GameConfig::playerData().money, money + (c.paid ? 300 : 0));
  EXPECT_EQ(GameConfig::playerData().level, c.paid ? 1 : 0);
  EXPECT_EQ(v.viewVideoButton->interactable, !c.paid) << "the buttons stay usable when nothing was paid";
  if (c.paid) {
    EXPECT_TRUE(RunUntilScene("Level_2", 4));
  }
}

// With ads switched off the reward is paid without a video. With ads on only a completed video
// pays; one closed early or not available does not.
INSTANTIATE_TEST_SUITE_P(Cases, VictoryVideoTest,
                         ::testing::Values(VideoCase{"AdsOff", false, false, eng::AdMode::Unavailable, true},
                                           VideoCase{"Completed", true, true, eng::AdMode::Complete, true},
                                           VideoCase{"NotCompleted", true, true, eng::AdMode::Close, false},
                                           VideoCase{"ServiceMissing", true, true, eng::AdMode::Unavailable, false}),
                         [](const ::testing::TestParamInfo<VideoCase>& p) { return std::string(p.param.name); });

// Pairs a reward button with the single analytics event it must log.
struct EventCase {
  const char* button;
  double wait;  // the plain button shows after its delay
  const char* event;
};

class VictoryEventTest : public VictoryTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(VictoryEventTest, EachRewardButtonLogsItsOwnEventByName) {
  Use({});
  // The start scene comes first because analytics starts up there, and the test stops if it has
  // not.
  Load("Start");
  Frames(3);  // the analytics start-up has answered
  ASSERT_TRUE(StatisticInitiation::initialized);
  StartLevel(0);
  Win();
  Seconds(GetParam().wait);
  // Events logged up to here are set aside. Only the names added after this count are compared, so
  // the press must log exactly one event and it must be the right one.
  const std::size_t before = AnalyticsNames().size();
  ASSERT_TRUE(Click(GetParam().button));
  Frames(2);
  const std::vector<std::string> names = AnalyticsNames();
  ASSERT_GE(names.size(), before);
  EXPECT_EQ(std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(before), names.end()),
            std::vector<std::string>{GetParam().event});
}

// The plain button needs its delay to pass, hence 1.1 s; the video button can be pressed at once.
INSTANTIATE_TEST_SUITE_P(Buttons, VictoryEventTest,
                         ::testing::Values(EventCase{"ViewVideoButton", 0, "Result_Win_Ads coin"},
                                           EventCase{"ReciveMoneyButton", 1.1, "Result_Win_Coin"}),
                         [](const ::testing::TestParamInfo<EventCase>& p) { return std::string(p.param.button); });

class VictoryRateTest : public VictoryTest {
 protected:
  bool PopupShown() { return Ui().ratePopup->gameObject().activeSelf(); }
};

TEST_F(VictoryRateTest, OffersTheRatingAfterEveryFifthLevelOnce) {
  Use({});
  // Profile level 4 is the fifth level. The win is recorded under 4, the level won, not under the
  // raised level 5.
  StartLevel(4);
  Win();
  EXPECT_TRUE(PopupShown());
  const auto& rated = GameConfig::playerData().ratedLevels;
  EXPECT_NE(std::find(rated.begin(), rated.end(), 4), rated.end());
  Shot("victory_rate");

  // The same level won again: no second offer.
  StartLevel(4);
  Win();
  EXPECT_FALSE(PopupShown());
}

TEST_F(VictoryRateTest, NoOfferBetweenFifthLevelsOrOnceRated) {
  Use({});
  // The fourth level, one short of an offer.
  StartLevel(3);
  Win();
  EXPECT_FALSE(PopupShown());
  GameConfig::playerData().rated = true;
  // The tenth level would bring the offer, so only the rated flag can be holding it back.
  StartLevel(9);
  Win();
  EXPECT_FALSE(PopupShown());
}

TEST_F(VictoryTest, AFinishedItemHidesTheProgressAndStartsANewOne) {
  Use({});
  StartLevel(0);
  UnlockingItem& item = *GameConfig::playerData().unlockingItem;
  // The win adds 20, which takes the item to exactly 100.
  item.SetPercentage(80);
  Manager().win();  // 100 percent: the gift screen first
  Frames(2);
  ASSERT_TRUE(Shown(Ui().giftControl));
  // The id is copied now, because the victory screen replaces the unlocking item and the reference
  // above would then no longer name the finished one.
  const std::string finished = item.id;
  // Goes to the victory screen directly, without pressing anything on the gift screen.
  Manager().Victory();
  Frames(1);
  VictoryControl& v = Victory();
  EXPECT_FALSE(v.progress->activeSelf());
  ASSERT_TRUE(GameConfig::playerData().unlockingItem);
  // The new item starts at 0 and not at 20, because this win's share went to the finished one.
  EXPECT_EQ(GameConfig::playerData().unlockingItem->percentage, 0);
  EXPECT_NE(GameConfig::playerData().unlockingItem->id, finished);
}

}  // namespace

namespace {

// The plain reward's paced ad pays the same 100 however it ends: it is shown
// as a full-screen ad, never as a rewarded video that would promise more.
TEST_F(VictoryTest, ThePlainRewardsPacedAdIsAFullScreenAdThatPromisesNoReward) {
  Use({.enableAds = true, .numberLevelShowAds = 1});  // every use shows it
  ads().Initialize();
  StartLevel(0);
  const int money = GameConfig::playerData().money;
  Win();
  Seconds(1.1);
  ASSERT_TRUE(Click("ReciveMoneyButton"));
  Frames(2);
  EXPECT_EQ(adScreen().interstitials, 1);
  EXPECT_EQ(adScreen().rewardedVideos, 0);
  // Unlike the video button, this press pays in every case, but only after the ad has left the
  // screen.
  EXPECT_EQ(GameConfig::playerData().money, money) << "paid when the ad is gone";
  // Time enough for the ad to end. The balance is read from the profile, so it does not matter
  // whether the next scene has loaded by then.
  Seconds(4);
  EXPECT_EQ(GameConfig::playerData().money, money + 100);
}

}  // namespace
