// Every menu walked by keys: Tab goes through each of the screen's buttons
// once in reading order and comes round again, Shift+Tab goes back, the
// arrows go to the button that way, a ring is drawn around the focused one,
// and Enter presses it. Escape in play opens the pause card, which stops the
// level's time until it is resumed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <set>

#include "../virtual_pad.h"
#include "Level/CrewMateManager.h"
#include "Level/GameManager.h"
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "UI/ItemUnlocked/UnlockType.h"
#include "UI/Pause/PauseControl.h"
#include "UI/ScreenKeys.h"
#include "UI/ScreenTable.h"
#include "engine/scene/World.h"
#include "engine/ui/FocusWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "golden_picture.h"
#include "win_support.h"

namespace {

using testpad::Key;

// The tests below send keys through the window's input and read the outcome back as names from
// ScreenKeys. The base set-up has to come first, because Install is handed the world and input
// that it prepares.
class KeysFocusTest : public wintest::WinFixture {
 protected:
  void SetUp() override {
    WinFixture::SetUp();
    game::ScreenKeys::Install(world(), input());
  }
  std::string Shown() { return game::ScreenKeys::ShownScreen(world()); }
  std::string Focus() { return game::ScreenKeys::FocusedButton(world()); }
  // Runs one frame after the key, so Shown() and Focus() can be read straight after it. Shift+Tab
  // is Tab with a Shift modifier in mod.
  void Press(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    Key(input(), key, false, mod);
    Frames(1);
  }
  // Looked up afresh on each call, since the shown screen changes during a test; don't keep the
  // reference across a change of screen.
  eng::GameObject& ShownObject() {
    eng::GameObject* o = world().Find(game::ScreenNamed(Shown()).path);
    return Must(o);
  }
  // Asks FocusWalk for its candidates on the screen shown, so no test keeps its own list of
  // buttons. Call it once the menu is open.
  std::vector<std::string> WalkNames() {
    std::vector<eng::Selectable*> buttons;
    eng::FocusWalk::Candidates(ShownObject(), buttons);
    std::vector<std::string> names;
    for (const eng::Selectable* b : buttons) names.push_back(b->gameObject().name());
    return names;
  }
  // Null while the world has no FocusWalk or no button is focused, so assert on it before the
  // first use.
  const eng::Selectable* Focused() {
    const eng::FocusWalk* walk = world().FindObjectOfType<eng::FocusWalk>();
    return walk ? walk->Focused(ShownObject()) : nullptr;
  }
};

// How each menu is opened from a level's start screen.
struct Menu {
  const char* screen;
  std::function<void(KeysFocusTest&)> open;
};

// The parameter is the name ScreenKeys gives the shown screen; Open turns that name into the
// action that brings the menu up.
class KeysMenuTest : public KeysFocusTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void Open(const std::string& name) {
    StartLevel(12);  // every menu open, the upgrades included
    ASSERT_EQ(Shown(), "StartGame");
    // A failed ASSERT_TRUE in here leaves only the lambda; the check of Shown() at the end of Open
    // then reports that the menu isn't up.
    const auto click = [&](const char* button) { ASSERT_TRUE(Click(button)); };
    if (name == "PlayerItems") click("ShopButton");
    if (name == "UpgradeItems") click("UpgradeButton");
    if (name == "DailyReward") click("DailyRewardButton");
    if (name == "LuckySpin") click("LuckySpinButton");
    if (name == "PlayerPower") click("PowersButton");
    // The rate popup and the unlocked item are opened by direct calls, not by a click on the start
    // screen. "StartGame" matches none of these conditions and is tested as the level opens.
    if (name == "RatePopup") Manager().ShowRatePopup();
    if (name == "ItemUnlocked") Ui().ItemUnlocked(GameConfig::gameData().GetItem("hat3"), UNLOCK_TYPE::TOP_PRIZE);
    Frames(2);
    ASSERT_EQ(Shown(), name);
  }
};

TEST_P(KeysMenuTest, TabVisitsEveryButtonOnceAndComesRoundShiftTabGoesBack) {
  Open(GetParam());
  const std::vector<std::string> names = WalkNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(Focus(), "") << "no ring before a key walks";
  std::vector<std::string> visited;
  // As many Tabs as buttons, so equal lists rule out both a skip and a repeat. With buttons A, B
  // and C the presses give A, B, C; a fourth gives A, and Shift+Tab from there must wrap back to
  // C.
  for (std::size_t i = 0; i < names.size(); ++i) {
    Press(SDL_SCANCODE_TAB);
    visited.push_back(Focus());
  }
  EXPECT_EQ(visited, names) << "in reading order, each once";
  Press(SDL_SCANCODE_TAB);
  EXPECT_EQ(Focus(), names.front()) << "round again";
  Press(SDL_SCANCODE_TAB, KMOD_LSHIFT);
  EXPECT_EQ(Focus(), names.back());
  EXPECT_EQ(Shown(), GetParam()) << "walking presses nothing";
}

TEST_P(KeysMenuTest, TheArrowsGoToTheButtonThatWayAndTheRingIsDrawnAroundIt) {
  Open(GetParam());
  Press(SDL_SCANCODE_DOWN);
  const eng::Selectable* first = Focused();
  ASSERT_TRUE(first) << "the first arrow focuses the first button";
  std::set<std::string> reached = {Focus()};
  // Each arrow starts from wherever the one before left the focus, so the start point is read
  // again on every pass.
  for (SDL_Scancode arrow : {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}) {
    const eng::Vec2 from = Focused()->GetComponent<eng::RectTransform>()->ScreenCenter();
    Press(arrow);
    const eng::Vec2 to = Focused()->GetComponent<eng::RectTransform>()->ScreenCenter();
    reached.insert(Focus());
    // Screen y grows upwards here, so a move down has a negative d.y. Going from (400, 300) to
    // (400, 220) gives d = (0, -80), and ahead is 80 for the down arrow. Sideways drift is allowed
    // as long as ahead stays positive.
    const eng::Vec2 d = to - from;
    // Either it went that way or there was nothing that way and it stayed.
    const float ahead = arrow == SDL_SCANCODE_DOWN    ? -d.y
                        : arrow == SDL_SCANCODE_UP    ? d.y
                        : arrow == SDL_SCANCODE_RIGHT ? d.x
                                                      : -d.x;
    EXPECT_TRUE(ahead > 0 || d == eng::Vec2{}) << "arrow " << arrow << " moved by " << d.x << ", " << d.y;
  }
  // A menu with a single button has nowhere to move to, so it is left out of this check.
  if (WalkNames().size() > 1) {
    EXPECT_GT(reached.size(), 1u) << "the arrows move the focus somewhere";
  }

  // The ring: the walk's colour just outside the focused button, on its left edge's middle.
  eng::PixelImage frame;
  ASSERT_TRUE(testsupport::DrawFrame(world(), frame));
  const eng::FocusWalk& walk = *world().FindObjectOfType<eng::FocusWalk>();
  const eng::Rect r = Focused()->GetComponent<eng::RectTransform>()->ScreenRect();
  // The middle of the ring's left band: with r.x = 100, a gap of 4 and a width of 4, that is 100 -
  // 4 - 2 = 94.
  const int x = static_cast<int>(r.x - walk.ringGap - walk.ringWidth * 0.5f);
  // The rectangle counts y from the bottom and the picture counts rows from the top, hence the
  // flip. With a height of 720, a centre at y 200 is row 519.
  const int y = eng::Screen::kHeight - 1 - static_cast<int>(r.center().y);
  const std::uint8_t* px = &frame.rgba[static_cast<std::size_t>((y * frame.width + x) * 4)];
  // The colour is stored as 0 to 1 and the pixel as 0 to 255; the tolerance of 2 absorbs rounding.
  EXPECT_NEAR(px[0], walk.ringColor.r * 255, 2);
  EXPECT_NEAR(px[1], walk.ringColor.g * 255, 2);
  EXPECT_NEAR(px[2], walk.ringColor.b * 255, 2);
}

INSTANTIATE_TEST_SUITE_P(Menus, KeysMenuTest,
                         ::testing::Values("StartGame", "PlayerItems", "UpgradeItems", "DailyReward", "LuckySpin",
                                           "PlayerPower", "RatePopup", "ItemUnlocked"));

TEST_F(KeysFocusTest, EnterPressesTheFocusedButtonNotTheScreensOwn) {
  StartLevel(12);
  ASSERT_EQ(Shown(), "StartGame");
  // The bound of eight ends the loop if Tab never gets to the shop button, and the assertion after
  // it then fails.
  for (int i = 0; i < 8 && Focus() != "ShopButton"; ++i) Press(SDL_SCANCODE_TAB);
  ASSERT_EQ(Focus(), "ShopButton");
  Press(SDL_SCANCODE_RETURN);
  Frames(1);
  EXPECT_EQ(Shown(), "PlayerItems") << "the shop opened, play did not start";
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::wait);
  EXPECT_EQ(Focus(), "") << "a new screen starts without a ring";
  Press(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(Shown(), "StartGame");
  EXPECT_EQ(Focus(), "ShopButton") << "back on the start screen, the focus is where it was";
  // No Tab in between: the restored focus must itself take Enter, not merely be reported.
  Press(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Shown(), "PlayerItems");
}

TEST_F(KeysFocusTest, ALongShopListScrollsTheFocusedCardIntoSight) {
  StartLevel(12);
  ASSERT_TRUE(Click("ShopButton"));
  Frames(2);
  const eng::Rect screen{0, 0, eng::Screen::kWidth, eng::Screen::kHeight};
  const std::size_t n = WalkNames().size();
  // One Tab for each button covers the whole list, including cards that start outside the view.
  // Only the centre has to be on screen, so a card cut at its edge still passes.
  for (std::size_t i = 0; i < n; ++i) {
    Press(SDL_SCANCODE_TAB);
    const eng::Selectable* s = Focused();
    ASSERT_TRUE(s);
    EXPECT_TRUE(screen.Contains(s->GetComponent<eng::RectTransform>()->ScreenCenter()))
        << s->gameObject().name() << " is focused off the screen";
  }
}

TEST_F(KeysFocusTest, EscapeInPlayPausesTheLevelUntilResumed) {
  StartLevel(0);
  Press(SDL_SCANCODE_RETURN);
  ASSERT_EQ(Shown(), "InGame");
  // Lets the level run first, so the pause stops a clock and a crew already under way.
  Seconds(1);
  Press(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(Shown(), "Pause");
  EXPECT_EQ(world().time().timeScale, 0);

  // Everything that runs on game time waits: the crew, its tasks, the level's clock.
  const eng::Vec3 crewAt = CrewMateManager::instance->crewmates.front()->transform().position();
  // Taken after the pause and compared for exact equality below, so even one frame of progress
  // would fail.
  const float worked = CrewMateManager::instance->GetTotalTimeOnTask();
  const double gameTime = world().time().time;
  Seconds(3);
  EXPECT_EQ(CrewMateManager::instance->crewmates.front()->transform().position(), crewAt);
  EXPECT_EQ(CrewMateManager::instance->GetTotalTimeOnTask(), worked);
  EXPECT_EQ(world().time().time, gameTime);
  const eng::Vec3 impostorAt = PlayerController::instance->transform().position();
  // One press checks two things: the key doesn't reach the impostor, and as the first arrow on
  // this card it focuses the first button, which Enter presses below.
  Press(SDL_SCANCODE_DOWN);
  EXPECT_EQ(Shown(), "Pause") << "the arrows walk the card";
  EXPECT_EQ(PlayerController::instance->transform().position(), impostorAt) << "and steer nothing";

  // Its buttons still answer: Enter resumes (the first focus is RESUME).
  EXPECT_EQ(Focus(), "ResumeButton");
  Press(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Shown(), "InGame");
  EXPECT_EQ(world().time().timeScale, 1);
  Seconds(1);
  // Slightly less than the full second, to leave room for frame rounding.
  EXPECT_GT(world().time().time, gameTime + 0.9);
}

TEST_F(KeysFocusTest, ThePauseCardAnswersTheDriverAndEscapeAndGivesTimeBackWhenTheSceneGoes) {
  StartLevel(0);
  Press(SDL_SCANCODE_RETURN);
  // The same Escape, sent as a driver command instead of through Press.
  ASSERT_TRUE(Run("key escape"));
  Frames(1);
  ASSERT_EQ(Shown(), "Pause");
  ASSERT_TRUE(Click("UI/Pause/Card/ResumeButton"));
  Frames(1);
  EXPECT_EQ(Shown(), "InGame");
  EXPECT_EQ(world().time().timeScale, 1);

  Press(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(Shown(), "Pause");
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(Shown(), "InGame") << "Escape on the card resumes";

  Press(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(Shown(), "Pause");
  // The card is still up, so neither its button nor Escape has restored the time scale; the change
  // of scene has to do it.
  Load("Level_1");
  Frames(1);
  EXPECT_EQ(world().time().timeScale, 1) << "a scene left while paused does not start paused";
}

}  // namespace
