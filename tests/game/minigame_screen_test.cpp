// The bonus game's screen: the timer text, the congratulation panel, the
// plain and video rewards, the money counter and the way out.
#include <gtest/gtest.h>

#include "Config/InGameSettings.h"
#include "MiniGame/MiniGameUIController.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigame_support.h"

namespace gametest {
namespace {

// Two decimals at most, with trailing zeros and a bare point dropped: 9.999 rounds to 10.00 and
// reads "10". The values 0.125 and 0.375 are exact in binary, so they are true ties and go to the
// even digit, giving 0.12 and 0.38.
TEST(MiniGameTimerText, HundredthsWithoutTrailingZerosHalvesToEven) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {18, "18"},       {17.5f, "17.5"}, {17.25f, "17.25"}, {0, "0"},      {0.125f, "0.12"},
      {0.375f, "0.38"}, {9.999f, "10"},  {3.05f, "3.05"},   {0.004f, "0"}, {12.1f, "12.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(MiniGameUIController::FormatTime(c.seconds), c.text) << c.seconds;
}

class MiniGameScreenTest : public MiniGameFixture {
 protected:
  // Looked up afresh on each call, because loading a scene replaces the controller. It needs the
  // MiniGame scene to be loaded.
  MiniGameUIController& ui() { return *world().FindObjectOfType<MiniGameUIController>(); }
  std::string AmountOn(const eng::Ref<eng::Button>& b) {
    return b->gameObject().GetComponentInChildren<eng::Text>(true)->text;
  }
  // Plays until the end with `fruits` slashed and waits for the panel.
  void FinishWith(int fruits) {
    ads().Initialize();  // as the level before it did
    StartPlaying();
    // Written straight into the manager before EndGame, so the panel's amounts follow from this
    // count without any fruit being slashed.
    manager().numberFruits = fruits;
    manager().EndGame();
    // The two waits bracket the 2 s delay: the panel is still hidden at 1.9 s and must be up at
    // 2.1 s.
    Seconds(1.9);
    ASSERT_FALSE(ui().congratulationPanel->activeSelf());
    Seconds(0.2);
    ASSERT_TRUE(ui().congratulationPanel->activeInHierarchy());
  }
  int MoneyCoins() {
    int n = 0;
    // Coins that have arrived may still be listed until they are removed, so those being destroyed
    // are left out.
    for (const auto& o : world().objects())
      if (o->name() == "Money Effect" && !o->destroying()) ++n;
    return n;
  }
};

TEST_F(MiniGameScreenTest, RunningTextsFollowTheGameAndTheHintGoesOnTheFirstMove) {
  LoadMiniGame();
  EXPECT_EQ(ui().timeRemaining->text, "18");
  EXPECT_TRUE(ui().hintMovement->activeSelf());
  EXPECT_FALSE(ui().congratulationPanel->activeSelf());
  StartPlaying();
  EXPECT_FALSE(ui().hintMovement->activeSelf());
  // The animator may not have consumed the trigger yet, so either the state or the pending trigger
  // proves that the start was signalled.
  EXPECT_TRUE(ui().bonusLevel->IsInState("Show") || ui().bonusLevel->IsTriggerSet("start"));
  manager().numberFruits = 7;
  manager().bonusTime = 12.5f;
  manager().gameState = MiniGameManager::GameState::WAIT;  // freeze the clock for the check
  Frames(1);
  EXPECT_EQ(ui().timeRemaining->text, "12.5");
  EXPECT_EQ(ui().numberFruits->text, "7");
}

TEST_F(MiniGameScreenTest, PanelShowsTheCountTheAmountsAndTheMoneyTwoSecondsAfterTheEnd) {
  LoadMiniGame(4, 12345);
  FinishWith(6);
  EXPECT_FALSE(ui().mainPanel->activeSelf());
  EXPECT_EQ(ui().numberSlashedFruits->text, "6");
  // The plain reward pays 10 per fruit and the video reward 20, so 6 fruits offer 60 and 120.
  EXPECT_EQ(AmountOn(ui().reciveMoney), "+60");
  EXPECT_EQ(AmountOn(ui().viewVideo), "+120");
  EXPECT_EQ(ui().money->text, "12.3k");
  EXPECT_EQ(ui().displayedMoney(), 12345);
  // The counter counts on from the exact amount, not from the short text.
  ASSERT_TRUE(Click("ReceiveButton"));
  // Half of the 1.5 s count-up. A counter begun from the rounded 12.3k would be near 12330 here,
  // below the lower bound.
  Seconds(0.75);
  ASSERT_EQ(scene(), "MiniGame");
  EXPECT_GT(ui().displayedMoney(), 12345);
  EXPECT_LT(ui().displayedMoney(), 12405);
  Seconds(0.8);
  EXPECT_EQ(ui().displayedMoney(), 12405);
  EXPECT_EQ(ui().money->text, "12.4k");
  EXPECT_EQ(GameConfig::playerData().money, 12405);
  // The scene changes 1 s after the count-up, about 2.5 s from the press, of which 1.55 s have
  // passed.
  EXPECT_TRUE(RunUntilScene("Level_5", 1.5));
}

TEST_F(MiniGameScreenTest, NoFruitsStillCountsUpAndLeaves) {
  LoadMiniGame(9);
  FinishWith(0);
  EXPECT_EQ(AmountOn(ui().reciveMoney), "+0");
  EXPECT_EQ(AmountOn(ui().viewVideo), "+0");
  ASSERT_TRUE(Click("ReceiveButton"));
  EXPECT_EQ(GameConfig::playerData().money, 500);
  EXPECT_EQ(MoneyCoins(), 20);  // the coins fly whatever the amount
  Seconds(2.3);                 // 1.5 s count-up, then 1 s
  // At 2.3 s the way out is still 0.2 s off; the next check gives it until 2.8 s.
  EXPECT_EQ(scene(), "MiniGame");
  EXPECT_TRUE(RunUntilScene("Level_10", 0.5));
  EXPECT_EQ(GameConfig::playerData().money, 500);
}

TEST_F(MiniGameScreenTest, SecondPressIsIgnored) {
  LoadMiniGame();
  FinishWith(3);
  ASSERT_TRUE(Click("ReceiveButton"));
  // The full 3 * 10 is in the profile at the press; the count-up is only for show.
  EXPECT_EQ(GameConfig::playerData().money, 530);
  EXPECT_FALSE(ui().reciveMoney->interactable);
  EXPECT_FALSE(ui().viewVideo->interactable);
  // The results are not asserted, since the buttons no longer react. The direct handler calls
  // after this get past the disabled buttons and test the guard inside the handlers.
  Click("ReceiveButton");
  Click("ViewVideoButton");
  ui().ReciveMoney_OnClick();  // and from code
  ui().ViewVideo_OnClick();
  Seconds(0.5);
  EXPECT_EQ(GameConfig::playerData().money, 530);
  EXPECT_EQ(adScreen().rewardedVideos, 0);
}

TEST_F(MiniGameScreenTest, AdsOffPaysTwentyPerFruitWithoutAVideo) {
  UseSettings(R"({"enableAds": false, "bonusLevelMultiplier": 5})");
  LoadMiniGame();
  FinishWith(4);
  ASSERT_TRUE(Click("ViewVideoButton"));
  // 4 fruits at 20 each on top of the default 500, paid at the press because there is no video to
  // wait for.
  EXPECT_EQ(GameConfig::playerData().money, 580);
  EXPECT_FALSE(ui().reciveMoney->interactable);
  Seconds(0.5);
  EXPECT_EQ(adScreen().rewardedVideos, 0);
  EXPECT_TRUE(RunUntilScene("Level_1", 3));
}

// A video that is broken off must leave both buttons usable, so the player can try again or take
// the plain reward. The second, completed video pays 5 * 20 = 100.
TEST_F(MiniGameScreenTest, VideoClosedEarlyPaysNothingAndKeepsTheButtons) {
  LoadMiniGame();
  FinishWith(5);
  ads().SetMode(eng::AdMode::Close);
  ASSERT_TRUE(Click("ViewVideoButton"));
  Seconds(0.5);
  EXPECT_EQ(GameConfig::playerData().money, 500);
  EXPECT_TRUE(ui().viewVideo->interactable);
  EXPECT_TRUE(ui().reciveMoney->interactable);
  ads().SetMode(eng::AdMode::Complete);
  ASSERT_TRUE(Click("ViewVideoButton"));
  Seconds(0.5);
  EXPECT_EQ(GameConfig::playerData().money, 600);
  EXPECT_FALSE(ui().reciveMoney->interactable);
}

TEST_F(MiniGameScreenTest, VideoAnsweredAfterThePlainRewardPaysNothingMore) {
  LoadMiniGame();
  FinishWith(2);
  ads().SetMode(eng::AdMode::Complete);
  ASSERT_TRUE(Click("ViewVideoButton"));  // the answer comes on a later pass
  ASSERT_TRUE(Click("ReceiveButton"));
  Seconds(0.5);
  // Just the plain 2 * 10. If the late video answer were honoured too, this would be 560.
  EXPECT_EQ(GameConfig::playerData().money, 520);
}

TEST_F(MiniGameScreenTest, UnavailableVideoDoesNothingButThePlainButtonWorks) {
  LoadMiniGame();
  FinishWith(2);
  ads().SetMode(eng::AdMode::Unavailable);
  // The press itself still succeeds; it is the missing video that makes it pay nothing.
  ASSERT_TRUE(Click("ViewVideoButton"));
  Seconds(0.5);
  EXPECT_EQ(GameConfig::playerData().money, 500);
  ASSERT_TRUE(Click("ReceiveButton"));
  EXPECT_EQ(GameConfig::playerData().money, 520);
}

// The next number is the level plus one, and it falls back to 1 outside the range: 30 gives 31,
// past the last level, and -5 gives -4.
TEST(MiniGameNextScene, TheLevelAfterTheProfileLevelOrTheFirst) {
  EXPECT_EQ(MiniGameUIController::NextSceneName(4), "Level_5");
  EXPECT_EQ(MiniGameUIController::NextSceneName(29), "Level_30");
  EXPECT_EQ(MiniGameUIController::NextSceneName(30), "Level_1");
  EXPECT_EQ(MiniGameUIController::NextSceneName(-5), "Level_1");
}

}  // namespace
}  // namespace gametest
