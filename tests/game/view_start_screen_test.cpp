// The start screen of a level: its level caption, the weapon-upgrade button
// locked below its level and never wired twice, its menu buttons, and the
// sound toggles.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Config/EventsConfig.h"
#include "Config/PlayerSettings.h"
#include "Level/GameManager.h"
#include "Level/UiManager.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Sound/SoundManager.h"
#include "UI/GamePlayUIControl.h"
#include "UI/StartGame/SoundButton.h"
#include "UI/StartGame/StartGameControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game_fixture.h"

namespace {

// Fixture for the start screen tests. It listens to the two menu events and counts them, so a test
// can tell how many times a press raised its event. A test calls LaunchAt before it uses
// `control`, which is null until then.
class StartScreenTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The listeners capture `this`, so the ids are kept for TearDown; a listener left behind would
    // write into a fixture that no longer exists.
    upgradeId_ = EventsConfig::UI::upgradeItemsEvent().Add([this] { ++upgradeEvents; });
    changeId_ = EventsConfig::UI::changeCharacterItemsEvent().Add([this] { ++changeEvents; });
  }
  void TearDown() override {
    // The events outlive every test: take our listeners off again.
    EventsConfig::UI::upgradeItemsEvent().Remove(upgradeId_);
    EventsConfig::UI::changeCharacterItemsEvent().Remove(changeId_);
    GameFixture::TearDown();
  }

  // `level` counts from zero while scenes and captions count from one: LaunchAt(9) sets level 9
  // and expects the scene "Level_10". The level is set before "Start" is loaded, because that
  // decides which level scene opens. An ASSERT that fails here leaves only this helper, not the
  // test that called it.
  void LaunchAt(int level) {
    PlayerData& p = GameConfig::playerData();
    p.unlockedGun = true;
    p.unlockedSkillClear = true;
    p.SetLevel(level);
    Load("Start");
    Frames(3);
    ASSERT_EQ(scene(), "Level_" + std::to_string(level + 1));
    control = world().FindObjectOfType<StartGameControl>();
    ASSERT_NE(control, nullptr);
  }

  // Returns a reference, so a missing entry, or one without a source, throws and fails the test
  // instead of handing back null.
  static eng::AudioSource& Sound(const char* name) {
    for (auto& e : SoundManager::instance().gameSounds)
      if (e.name == name && e.source) return *e.source.Get();
    throw std::runtime_error(std::string("no sound ") + name);
  }
  // Lets any click sound of an earlier press run out.
  void Quiet() { Seconds(0.3); }

  // Looks the button up afresh on each call, and gives null when the button or its image is
  // missing.
  eng::Image* ToggleImage() {
    eng::GameObject* o = world().Find("UI/StartGame/SoundButton");
    return o ? o->GetComponent<eng::Image>() : nullptr;
  }

  // Reads the lock through the hierarchy, so an inactive parent also makes this false. Ask before
  // a click that hides the start screen.
  bool Locked() const { return control->lockUpgradeUI && control->lockUpgradeUI->activeInHierarchy(); }

  StartGameControl* control = nullptr;
  int upgradeEvents = 0;
  int changeEvents = 0;

 private:
  eng::ListenerId upgradeId_, changeId_;
};

// `level` is zero-based, as LaunchAt takes it.
struct UpgradeCase {
  int level;
  bool unlocked;
};

class UpgradeButtonTest : public StartScreenTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeButtonTest, LockedBelowItsLevelAndOpenFromIt) {
  // The cases and the "Opens at level 10" text below rest on this setting: zero-based 9 is shown
  // as 10. If the setting changes, this stops the test before the rest misleads.
  ASSERT_EQ(GameConfig::gameData().unlockWeaponUpgratingLevel, 9);
  LaunchAt(GetParam().level);
  EXPECT_EQ(control->levelInfoText->text, "Level " + std::to_string(GetParam().level + 1));
  EXPECT_EQ(Locked(), !GetParam().unlocked);
  Quiet();
  ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
  EXPECT_EQ(upgradeEvents, GetParam().unlocked ? 1 : 0);
  EXPECT_TRUE(Sound("Mouse Click").isPlaying());
  // Unlocked, the upgrade screen takes the start screen's place; locked, the
  // start screen says when it opens.
  EXPECT_EQ(control->gameObject().activeInHierarchy(), !GetParam().unlocked);
  const eng::GameObject* note = world().Find("UI/StartGame/TapNote");
  // A missing note counts as not shown, which passes when unlocked and fails when locked.
  EXPECT_EQ(note && note->activeInHierarchy(), !GetParam().unlocked);
  if (!GetParam().unlocked) {
    const eng::GameObject* words = world().Find("UI/StartGame/TapNote/Text");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->GetComponent<eng::Text>()->text, "Opens at level 10");
  }
}

// 8 and 9 sit on either side of the threshold; 0 and 20 lie well away from it.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeButtonTest,
                         ::testing::Values(UpgradeCase{0, false}, UpgradeCase{8, false}, UpgradeCase{9, true},
                                           UpgradeCase{20, true}));

// Level 12 is past the threshold, so the handler is wired. Were it added again on each of the four
// showings, one click would count more than one event.
TEST_F(StartScreenTest, ShowingTheStartScreenAgainNeverDoublesTheUpgradeHandler) {
  LaunchAt(12);
  for (int i = 0; i < 4; ++i) {
    UiManager::instance->ShowStartUI();
    Frames(1);
  }
  ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
  EXPECT_EQ(upgradeEvents, 1);
}

TEST_F(StartScreenTest, ALevelRaisedElsewhereShowsNextTimeTheScreenIsShown) {
  LaunchAt(8);
  ASSERT_TRUE(Locked());
  GameConfig::playerData().SetLevel(9);
  // The new level is checked only after the screen is shown again: zero-based 8 has become 9, so
  // the caption reads "Level 10" and the lock is gone.
  UiManager::instance->ShowStartUI();
  Frames(1);
  EXPECT_EQ(control->levelInfoText->text, "Level 10");
  EXPECT_FALSE(Locked());
  ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
  EXPECT_EQ(upgradeEvents, 1);

  // And back down: the handler goes again.
  GameConfig::playerData().SetLevel(3);
  UiManager::instance->ShowStartUI();
  Frames(1);
  EXPECT_TRUE(Locked());
  ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
  // The count runs over the whole test, so 1 is still the earlier unlocked click and the locked
  // one added nothing.
  EXPECT_EQ(upgradeEvents, 1);
}

TEST_F(StartScreenTest, MenuButtonsClickWithoutStartingPlay) {
  LaunchAt(2);
  // The shop last: it opens in the start screen's place.
  for (const char* button :
       {"UI/StartGame/DailyRewardButton", "UI/StartGame/LuckySpinButton", "UI/StartGame/ShopButton"}) {
    SCOPED_TRACE(button);
    // Without this wait, the sound of the previous button could pass for the sound of this one.
    Quiet();
    ASSERT_TRUE(Click(button));
    EXPECT_TRUE(Sound("Mouse Click").isPlaying());
    EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::wait);
    UiManager::instance->ShowStartUI();  // back from the screen the button opened
  }
  // Totals over all three presses, not per button.
  EXPECT_EQ(changeEvents, 1);
  EXPECT_EQ(upgradeEvents, 0);
}

TEST_F(StartScreenTest, SoundToggleSavesAtOnceAndSilencesEffects) {
  LaunchAt(0);
  eng::Image* image = ToggleImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, eng::Sprites::Load("UI/StartUI/sound on"));
  Quiet();

  ASSERT_TRUE(Click("UI/StartGame/SoundButton"));
  // Compares the whole saved text, so another field in the saved settings would fail here even if
  // the toggle still works.
  EXPECT_EQ(store().GetString(PlayerSettings::SAVE_KEY), R"({"soundOn":false})");
  EXPECT_EQ(image->sprite, eng::Sprites::Load("UI/StartUI/sound off"));
  EXPECT_EQ(Sound("Step").volume(), 0.0f);
  EXPECT_EQ(Sound("Mouse Click").volume(), 0.0f);
  EXPECT_FALSE(Sound("Mouse Click").isPlaying()) << "the toggle plays no click";

  // The setting survives a restart, and the next level starts silent.
  GameConfig::ResetForTests();
  // The reset comes first, so this value has to come from the store and not from the settings the
  // click changed.
  EXPECT_FALSE(GameConfig::playerSettings().soundOn);
  Load("Start");
  Frames(3);
  // The load replaced the scene, so the earlier image pointer must not be used again.
  image = ToggleImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, eng::Sprites::Load("UI/StartUI/sound off"));

  ASSERT_TRUE(Click("UI/StartGame/SoundButton"));
  EXPECT_EQ(store().GetString(PlayerSettings::SAVE_KEY), R"({"soundOn":true})");
  EXPECT_GT(Sound("Step").volume(), 0.0f);
}

// The other toggle, whose pictures come with it, only flips the setting in memory.
TEST_F(StartScreenTest, PictureToggleFlipsTheSettingInMemoryOnly) {
  LaunchAt(0);
  eng::GameObject* screen = world().Find("UI/StartGame");
  ASSERT_NE(screen, nullptr);
  eng::Button& b = eng::ui::CreateButton(world(), "Toggle", screen->transform(), "", eng::Color{1, 1, 1, 1},
                                         eng::Color{1, 1, 1, 1}, 20);
  auto& toggle = b.gameObject().AddComponent<SoundButton>();
  toggle.onSprite = eng::Sprites::Load("UI/StartUI/sound on");
  toggle.offSprite = eng::Sprites::Load("UI/StartUI/sound off");
  Frames(1);
  auto* image = b.GetComponent<eng::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, toggle.onSprite);
  // Key and text are both noted, since the text alone may not tell an absent key from an empty
  // value.
  const bool savedBefore = store().HasKey(PlayerSettings::SAVE_KEY);
  const std::string saved = store().GetString(PlayerSettings::SAVE_KEY);
  const float volume = Sound("Step").volume();

  b.Press();
  EXPECT_FALSE(GameConfig::playerSettings().soundOn);
  EXPECT_EQ(image->sprite, toggle.offSprite);
  EXPECT_EQ(store().HasKey(PlayerSettings::SAVE_KEY), savedBefore);
  EXPECT_EQ(store().GetString(PlayerSettings::SAVE_KEY), saved);
  // Unlike the start screen's own button, this one leaves the volume of the effects as it was,
  // even with the setting now off.
  EXPECT_EQ(Sound("Step").volume(), volume);
  b.Press();
  EXPECT_TRUE(GameConfig::playerSettings().soundOn);
  EXPECT_EQ(image->sprite, toggle.onSprite);
}

}  // namespace
