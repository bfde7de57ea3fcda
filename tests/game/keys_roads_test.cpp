// The whole road without a pointer: Enter (or Space) presses the main button
// of the screen shown and Escape its way back, delivered as the window
// delivers keys, through the game's table of screens. The start screen
// starts play, the victory screen pays once its money button shows, the loss
// scenes retry once their button shows, menus go back, and in play Enter
// presses the kill button over a crewmate in reach.
#include <gtest/gtest.h>

#include <SDL.h>

#include "../virtual_pad.h"
#include "Config/InGameSettings.h"
#include "Level/GameManager.h"
#include "Level/LossSceneManager.h"
#include "UI/ScreenKeys.h"
#include "UI/Victory/VictoryControl.h"
#include "level_fixture.h"
#include "win_support.h"

namespace {

using testpad::Key;
using State = GameManager::GameState;

// Falls back to end when there is no GameManager, so a comparison with wait or play fails instead
// of following a null pointer.
State CurrentState() { return GameManager::instance ? GameManager::instance->currentState : State::end; }

// Unlike the focus tests, these call Key directly and choose how many frames follow, because some
// checks concern the moment before a button shows.
class KeysRoadTest : public wintest::WinFixture {
 protected:
  void SetUp() override {
    WinFixture::SetUp();
    game::ScreenKeys::Install(world(), input());
  }
  std::string Shown() { return game::ScreenKeys::ShownScreen(world()); }
};

TEST_F(KeysRoadTest, StartScreenStartsOnEnterOrSpaceAndHasNoWayBack) {
  // The level is started again for each key, so Space also begins from a waiting start screen.
  for (SDL_Scancode start : {SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE}) {
    StartLevel(0);
    ASSERT_EQ(Shown(), "StartGame");
    Key(input(), SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_EQ(Shown(), "StartGame") << "Escape leaves the start screen alone";
    EXPECT_EQ(CurrentState(), State::wait);
    Key(input(), start);
    Frames(2);
    EXPECT_EQ(CurrentState(), State::play);
    EXPECT_EQ(Shown(), "InGame");
  }
}

TEST_F(KeysRoadTest, VictoryPaysOnEnterOnceItsButtonShowsAndEscapeDoesNothing) {
  // Fixes the button's delay at one second: the two frames below fall before it, and the wait of
  // 1.1 seconds ends after it.
  Use({.timeShowButton = 1});
  StartLevel(0);
  const int money = GameConfig::playerData().money;
  Manager().win();
  Frames(2);
  ASSERT_EQ(Shown(), "Victory");
  Key(input(), SDL_SCANCODE_RETURN);
  Key(input(), SDL_SCANCODE_ESCAPE);
  Frames(2);
  EXPECT_EQ(GameConfig::playerData().money, money) << "nothing is paid before the money button shows";
  EXPECT_EQ(Shown(), "Victory");
  Seconds(1.1);
  Key(input(), SDL_SCANCODE_ESCAPE);
  Frames(1);
  EXPECT_EQ(GameConfig::playerData().money, money) << "the victory screen has no way back";
  Key(input(), SDL_SCANCODE_RETURN);
  // No frame runs between the key and this check, so the payment has to happen while the key is
  // being delivered.
  EXPECT_EQ(GameConfig::playerData().money, money + 100);
  ASSERT_TRUE(RunUntilScene("Level_2", 4));
  // The profile counts levels from 0, so Level_2 is level 1.
  EXPECT_EQ(GameConfig::playerData().level, 1);
}

TEST_F(KeysRoadTest, DailyRewardClaimsOnEnterAndEscapeGoesBackToTheStart) {
  // Set before the level starts, so the reward doesn't depend on the machine's own date.
  Run("clock 2026-03-10 10:00:00");
  StartLevel(0);
  ASSERT_TRUE(Click("DailyRewardButton"));
  Frames(2);
  ASSERT_EQ(Shown(), "DailyReward");
  // Read with the screen already open, so only what comes after Enter counts as the claim.
  const int money = GameConfig::playerData().money;
  Key(input(), SDL_SCANCODE_RETURN);
  Seconds(2);
  EXPECT_GT(GameConfig::playerData().money, money) << "the first day's coins are claimed";
  Key(input(), SDL_SCANCODE_ESCAPE);
  Frames(2);
  EXPECT_EQ(Shown(), "StartGame");
  EXPECT_EQ(CurrentState(), State::wait) << "going back does not start play";
}

// The parameter serves as both the scene to load and the screen name expected from Shown().
class KeysLossTest : public KeysRoadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeysLossTest, RetryOnEnterOnceItShowsAndEscapeStays) {
  ads().Initialize();
  Load(GetParam());
  Frames(1);
  ASSERT_EQ(Shown(), GetParam());
  Key(input(), SDL_SCANCODE_RETURN);
  Frames(2);
  EXPECT_EQ(scene(), GetParam()) << "the retry button has not shown yet";
  // Taken from the settings, so the wait follows the configured delay; the extra 0.2 puts it past
  // the moment the button shows.
  Seconds(GameConfig::inGameSettings().timeShowButton + 0.2);
  Key(input(), SDL_SCANCODE_ESCAPE);
  Frames(2);
  EXPECT_EQ(scene(), GetParam()) << "a loss scene has no way back";
  Key(input(), SDL_SCANCODE_RETURN);
  Frames(2);
  EXPECT_EQ(scene(), "Level_1");
}

INSTANTIATE_TEST_SUITE_P(Scenes, KeysLossTest, ::testing::Values("EjectScene", "ReportScene"));

// A plain room: the impostor and one crewmate working at a task point nearby.
gametest::LevelFixture::Plan OneRoom() {
  // The crewmate's order list names point 0, the T at the top left, since points are numbered in
  // reading order. The long durations of 100 keep it at work there while the test walks up to it.
  return {{
              "###########",
              "#T.......T#",
              "#.........#",
              "#..C...P..#",
              "#.........#",
              "###########",
          },
          {100, 100},
          {{0}}};
}

// Built on LevelFixture, which can load a drawn room, so it has to install the keys itself.
class KeysPlayTest : public gametest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    game::ScreenKeys::Install(world(), input());
  }
};

TEST_F(KeysPlayTest, EnterPressesTheKillButtonOfTheCrewmateInReach) {
  LoadLevel(OneRoom());
  Key(input(), SDL_SCANCODE_RETURN);
  Frames(1);
  ASSERT_EQ(CurrentState(), State::play);
  NpcController& npc = Crewmate(0);
  // Gives the crewmate time to walk to its task point, away from the impostor, before Enter is
  // tried out of reach.
  Seconds(2);
  Key(input(), SDL_SCANCODE_RETURN);
  Seconds(1);
  EXPECT_FALSE(npc.isDead) << "no crewmate in reach, nothing to press";
  // Stops 0.2 inside the attack distance, so that a small error in the walk doesn't leave the
  // crewmate out of reach.
  ASSERT_TRUE(WalkTo(npc.transform().position(), Impostor().attackDistance() - 0.2f));
  // Enter can only press a button that is up, so wait for it before sending the key.
  ASSERT_TRUE(runner().RunUntil([&] { return HeldButton(npc) != nullptr; }, 2));
  Key(input(), SDL_SCANCODE_RETURN);
  ASSERT_TRUE(runner().RunUntil([&] { return npc.isDead; }, 3));
}

// A synthetic controller plays the same road: A starts, the left stick walks.
TEST_F(KeysPlayTest, ControllerStartsWithAAndWalksTheImpostorWithItsStick) {
  testpad::VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << pad.error();
  LoadLevel(OneRoom());
  // The input has to take in the new controller before the count is read or a button tapped.
  testpad::VirtualPad::Deliver(input());
  ASSERT_EQ(input().controllerCount(), 1);
  pad.Tap(SDL_CONTROLLER_BUTTON_A, input());
  Frames(1);
  ASSERT_EQ(CurrentState(), State::play);

  const eng::Vec3 from = Impostor().transform().position();
  // The stick keeps its position until it is set again, so one delivery is enough for half a
  // second of walking.
  pad.Stick(1, 0);
  testpad::VirtualPad::Deliver(input());
  Seconds(0.5);
  const eng::Vec3 right = Impostor().transform().position();
  EXPECT_GT(right.x - from.x, 0.5f) << "the stick to the right walks right";
  EXPECT_NEAR(right.z, from.z, 0.1f);
  pad.Stick(0, 0);
  testpad::VirtualPad::Deliver(input());
  // A few frames to come to rest before the standing position is recorded.
  Frames(5);
  const eng::Vec3 stopped = Impostor().transform().position();
  Seconds(0.5);
  EXPECT_LT(LevelFixture::Flat(Impostor().transform().position(), stopped), 0.05f) << "a stick let go stands still";
  // Closed while pad still exists, as it is destroyed on leaving the test.
  input().CloseControllers();
}

}  // namespace
