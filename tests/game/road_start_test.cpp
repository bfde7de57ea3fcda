// The road into a level: launch to the saved level, the start-of-level
// branching to the unlock popups or the start screen, and the touch that
// starts play.
#include <gtest/gtest.h>

#include <string>

#include "Level/GameManager.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "UI/GamePlayUIControl.h"
#include "UI/StartGame/StartGameControl.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class RoadStartTest : public GameFixture {
 protected:
  // A profile saved by an earlier run, then forgotten as a new launch would.
  void SaveProfile(int level, bool unlockedGun = false, bool unlockedSkillClear = false) {
    PlayerData& p = GameConfig::playerData();
    p.unlockedGun = unlockedGun;
    p.unlockedSkillClear = unlockedSkillClear;
    p.SetLevel(level);
    p.Save();
    GameConfig::ResetForTests();
  }

  // Launches from the first scene and lets the level run its first frames.
  void Launch() {
    Load("Start");
    Frames(3);
  }

  static bool StartScreenShown() {
    const GamePlayUIControl* ui = Switcher();
    return ui && ui->startGameCtrl && ui->startGameCtrl->gameObject().activeInHierarchy();
  }
  static GamePlayUIControl* Switcher() {
    return UiManager::instance ? UiManager::instance->GetComponent<GamePlayUIControl>() : nullptr;
  }
  static bool Saved(const char* flag) {
    const auto j = eng::json::Json::parse(eng::Prefs::Get().GetString(PlayerData::SAVE_KEY, ""), nullptr, false);
    return j.is_object() && j.value(flag, false);
  }
};

struct LaunchCase {
  int savedLevel;  // -1: nothing saved yet
  const char* scene;
};

class RoadLaunchTest : public RoadStartTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(RoadLaunchTest, OpensTheLevelSceneOfTheSavedLevel) {
  if (GetParam().savedLevel >= 0) SaveProfile(GetParam().savedLevel, true, true);
  Launch();
  EXPECT_EQ(scene(), GetParam().scene);
  // The first read of the profile made one and saved it.
  EXPECT_TRUE(store().HasKey(PlayerData::SAVE_KEY));
  ASSERT_TRUE(GameManager::instance);
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::wait);
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, RoadLaunchTest,
                         ::testing::Values(LaunchCase{-1, "Level_1"}, LaunchCase{4, "Level_5"},
                                           LaunchCase{29, "Level_30"}));

// A saved level outside the thirty levels (an edited or damaged save) must
// still open a level rather than leave the player on the empty first scene.
TEST_F(RoadStartTest, SavedLevelOutOfRangeStillOpensALevel) {
  for (int level : {57, -3}) {
    SCOPED_TRACE(level);
    GameConfig::ResetForTests();
    eng::json::Json j = GameConfig::playerData().ToJson();
    j["level"] = level;
    store().SetString(PlayerData::SAVE_KEY, j.dump());
    GameConfig::ResetForTests();
    eng::LogCapture log;
    Launch();
    EXPECT_EQ(scene().rfind("Level_", 0), 0u) << scene();
    EXPECT_EQ(scene(), level < 0 ? "Level_1" : "Level_30");
    // Every later road (retry, captions) reads the repaired level.
    EXPECT_EQ(GameConfig::playerData().level, level < 0 ? 0 : 29);
    EXPECT_EQ(log.Count("The saved level " + std::to_string(level) + " is not a level of the game; playing level " +
                        std::string(level < 0 ? "1" : "30")),
              1);
  }
}

TEST_F(RoadStartTest, TouchOnTheStartScreenStartsPlay) {
  Launch();
  ASSERT_TRUE(StartScreenShown());
  ASSERT_TRUE(Click("UI/StartGame"));
  Frames(1);
  ASSERT_TRUE(GameManager::instance);
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::play);
  EXPECT_FALSE(StartScreenShown());
  GamePlayUIControl* ui = Switcher();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(static_cast<bool>(ui->inGameCtrl));
  EXPECT_TRUE(ui->inGameCtrl->gameObject().activeInHierarchy());
}

// Other tools read the driver's "dump state" by these names: the level's
// three states and the fields beside them.
TEST_F(RoadStartTest, DumpStateNamesEachLevelStateAsToolsReadIt) {
  Launch();
  ASSERT_TRUE(StartScreenShown());
  auto state = DumpState();
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["scene"], "Level_1");
  EXPECT_EQ(state["gameState"], "wait") << "still on the start screen";
  for (const char* field : {"loseCount", "powerRetryMode", "numberPlayLevel", "profile"})
    EXPECT_TRUE(state.contains(field)) << field;
  EXPECT_EQ(state["profile"]["level"], 0);
  EXPECT_TRUE(state["profile"].contains("money"));

  ASSERT_TRUE(Click("UI/StartGame"));
  Frames(1);
  EXPECT_EQ(DumpState()["gameState"], "play");

  ASSERT_TRUE(GameManager::instance);
  GameManager::instance->endGame();
  EXPECT_EQ(DumpState()["gameState"], "end");
}

TEST_F(RoadStartTest, StartScreenButtonsDoNotStartPlay) {
  SaveProfile(9, true, true);  // upgrade unlocked, so its button has a handler
  Launch();
  for (const char* button : {"UI/StartGame/UpgradeButton", "UI/StartGame/ShopButton", "UI/StartGame/DailyRewardButton",
                             "UI/StartGame/LuckySpinButton", "UI/StartGame/SoundButton"}) {
    ASSERT_TRUE(Click(button));
    Frames(1);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::wait) << button;
    UiManager::instance->ShowStartUI();  // back from the screen the button opened
    Frames(1);
  }
}

TEST_F(RoadStartTest, LevelStartLightsTheShip) {
  Launch();
  const eng::Color light = eng::RenderSystem::AmbientLight(world());
  EXPECT_NEAR(light.r, 241.0f / 255.0f, 1e-4);
  EXPECT_NEAR(light.g, 241.0f / 255.0f, 1e-4);
  EXPECT_NEAR(light.b, 241.0f / 255.0f, 1e-4);
  EXPECT_EQ(light.a, 0.0f);
}

// --- start-of-level branching ----------------------------------------------------

enum class Opens { WeaponPopup, SkillPopup, StartScreen };

struct BranchCase {
  const char* name;
  int level;
  bool unlockedGun;
  bool unlockedSkillClear;
  Opens opens;
};

class RoadBranchTest : public RoadStartTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(RoadBranchTest, OpensPopupOrStartScreenAndSavesTheFlag) {
  const BranchCase& c = GetParam();
  SaveProfile(c.level, c.unlockedGun, c.unlockedSkillClear);
  eng::LogCapture log;
  Launch();
  ASSERT_EQ(scene(), "Level_" + std::to_string(c.level + 1));

  // The diagnostic: "is the weapon level ===> gun not yet offered".
  const std::string line = std::string(c.level == 9 ? "True" : "False") + " ===> " + (c.unlockedGun ? "False" : "True");
  EXPECT_TRUE(log.Contains(line)) << line;

  const bool gunAfter = c.unlockedGun || c.opens == Opens::WeaponPopup;
  const bool skillAfter = c.unlockedSkillClear || c.opens == Opens::SkillPopup;
  EXPECT_EQ(GameConfig::playerData().unlockedGun, gunAfter);
  EXPECT_EQ(GameConfig::playerData().unlockedSkillClear, skillAfter);
  // Saved before play, not just set in memory.
  EXPECT_EQ(Saved("unlockedGun"), gunAfter);
  EXPECT_EQ(Saved("unlockedSkillClear"), skillAfter);

  GamePlayUIControl* ui = Switcher();
  ASSERT_NE(ui, nullptr);
  switch (c.opens) {
    case Opens::WeaponPopup:
      if (ui->unlockWeaponControl) {
        EXPECT_TRUE(ui->unlockWeaponControl->gameObject().activeInHierarchy());
        EXPECT_FALSE(StartScreenShown());
      }
      break;
    case Opens::SkillPopup:
      if (ui->unlockSkillControl) {
        EXPECT_TRUE(ui->unlockSkillControl->gameObject().activeInHierarchy());
        EXPECT_FALSE(StartScreenShown());
      }
      break;
    case Opens::StartScreen: EXPECT_TRUE(StartScreenShown()); break;
  }

  // The next start of the same level opens on the start screen.
  world().LoadSceneNow("Start");
  GameConfig::ResetForTests();
  Frames(3);
  ASSERT_EQ(scene(), "Level_" + std::to_string(c.level + 1));
  EXPECT_TRUE(StartScreenShown());
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, RoadBranchTest,
    ::testing::Values(BranchCase{"WeaponLevelGunNotOffered", 9, false, false, Opens::WeaponPopup},
                      BranchCase{"WeaponLevelGunOffered", 9, true, false, Opens::StartScreen},
                      BranchCase{"SkillLevelSkillNotOffered", 19, true, false, Opens::SkillPopup},
                      // The gun is offered only at its own level: at the skill's level the skill wins.
                      BranchCase{"SkillLevelBothNotOffered", 19, false, false, Opens::SkillPopup},
                      BranchCase{"SkillLevelSkillOffered", 19, true, true, Opens::StartScreen},
                      BranchCase{"BeforeTheWeaponLevel", 8, false, false, Opens::StartScreen},
                      BranchCase{"AfterTheWeaponLevel", 10, false, false, Opens::StartScreen}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
