// A level file that cannot be played never strands the player: the real game
// shows a screen naming the file and why, and "Play on" moves the profile to
// the next level that loads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Config/GameConfig.h"
#include "Level/GameManager.h"
#include "Models/PlayerData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

// Gives an empty string when the file cannot be opened; the size check in the test stops the run
// then.
std::string Shipped(const std::string& name) {
  std::ifstream in(std::string(STOWAWAY_CONTENT_DIR) + "/Levels/" + name + ".json");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Builds level text that is always valid JSON, so a case made with it fails on what its rows hold
// and not on parsing.
std::string Map(const std::vector<std::string>& rows) {
  eng::json::Json j = {{"title", "Broken"}};
  j["map"] = rows;
  return j.dump();
}

struct BrokenLevel : GameFixture {
  std::string Text(const std::string& path) {
    eng::GameObject* o = world().Find(path);
    const eng::Text* t = o ? o->GetComponentInChildren<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

}  // namespace

TEST_F(BrokenLevel, EachBrokenFileShowsItsScreenAndPlaysOn) {
  struct Case {
    const char* what;
    std::optional<std::string> text;
    const char* reason;
  };
  const std::string shipped = Shipped("Level_1");
  ASSERT_GT(shipped.size(), 100u);
  // 129 rows of 20 columns is one row past the limit of 128. Both 'P' and 'C' are placed so that
  // the size is the only thing wrong, and the message gives width first: 20 x 129.
  std::vector<std::string> huge(129, std::string(20, '.'));
  huge[5][5] = 'P';
  huge[6][6] = 'C';
  // The same one step past the limit in the other direction: a single row of 129 columns, reported
  // as 129 x 1.
  std::vector<std::string> wide = {std::string(129, '.')};
  wide[0][3] = 'P';
  wide[0][9] = 'C';
  // Rows and columns in the reasons count from 0: in "#PCX#", the second row, the 'X' is reported
  // at row 1, column 3.
  const Case cases[] = {
      {"missing", std::nullopt, "the file is missing"},
      {"empty", std::string(""), "it is empty"},
      {"truncated", shipped.substr(0, shipped.size() / 2), "it is not JSON"},
      {"not JSON", std::string("level one, more or less"), "it is not JSON"},
      {"no impostor", Map({"#####", "#.C.#", "#####"}), "no impostor start 'P'"},
      {"two impostors", Map({"#####", "#PCP#", "#####"}), "two impostor starts"},
      {"unknown tile", Map({"#####", "#PCX#", "#####"}), "unknown tile 'X' at row 1, column 3"},
      {"no crewmates", Map({"######", "#P...#", "#....#", "######"}), "no crewmate spawn 'C'"},
      {"too tall", Map(huge), "the map is 20 x 129 tiles, more than the limit of 128 x 128"},
      {"too wide", Map(wide), "the map is 129 x 1 tiles, more than the limit of 128 x 128"},
      {"no walkable floor", Map({"#####", "#PC.#", "#####"}), "no walkable floor can be built from its map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig::ResetForTests();
    // A fresh store puts the profile back on its first level; without it, the level saved by the
    // previous case's "Play on" would open Level_2 instead.
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::Override("Levels/Level_1", c.text);
    eng::LogCapture log;
    Load("Start");
    Frames(3);
    ASSERT_EQ(scene(), "Level_1");
    EXPECT_FALSE(GameManager::instance) << "no level was built";
    EXPECT_TRUE(world().Find("UI/BrokenLevel")) << "never a blank screen";
    EXPECT_EQ(Text("UI/BrokenLevel/File"), "Levels/Level_1");
    // Only the start is compared, so a reason may go on with more detail. The log line below must
    // hold the whole text shown on the screen.
    EXPECT_EQ(Text("UI/BrokenLevel/Reason").rfind(c.reason, 0), 0u) << Text("UI/BrokenLevel/Reason");
    EXPECT_TRUE(log.Contains(std::string("The level file \"Levels/Level_1\" cannot be played: ") +
                             Text("UI/BrokenLevel/Reason")));

    // Play on: the next level, and the profile moves with it.
    ASSERT_TRUE(Click("PlayOn"));
    ASSERT_TRUE(RunUntilScene("Level_2", 1.0));
    Frames(2);
    EXPECT_TRUE(GameManager::instance);
    // The profile counts levels from 0 while scene names count from 1, so Level_2 is level 1.
    EXPECT_EQ(GameConfig::playerData().level, 1);
    EXPECT_EQ(eng::json::Json::parse(store().GetString("PlayerData"))["level"], 1) << "saved";
  }

  // The next launch starts on the level played on to.
  GameConfig::ResetForTests();
  // The store is kept this time, so the level can only come from what "Play on" saved.
  Load("Start");
  Frames(3);
  EXPECT_EQ(scene(), "Level_2");
}

TEST_F(BrokenLevel, PlayOnSkipsEveryLevelThatDoesNotLoadAndWraps) {
  // Levels 30, 1 and 2 are broken: from 30 the player lands on 3.
  for (const char* name : {"Levels/Level_30", "Levels/Level_1", "Levels/Level_2"})
    eng::Resources::Override(name, std::string("{}"));
  // Level 29 is Level_30, the last one, so the search for the next level has to wrap round to the
  // start.
  GameConfig::playerData().SetLevel(29);
  Load("Start");
  Frames(3);
  ASSERT_EQ(scene(), "Level_30");
  // "{}" is a valid JSON object, so the level fails for its missing map and not for its syntax.
  EXPECT_EQ(Text("UI/BrokenLevel/Reason"), "no map");
  ASSERT_TRUE(Click("PlayOn"));
  ASSERT_TRUE(RunUntilScene("Level_3", 1.0));
  // From 29 the search wraps to 0 and 1, which are broken, and stops at 2, which is Level_3.
  EXPECT_EQ(GameConfig::playerData().level, 2);
}

TEST_F(BrokenLevel, WithNoLevelToPlayTheScreenSaysSo) {
  // With all 30 level files missing, the search comes back round without finding one to open.
  for (int n = 1; n <= 30; ++n) eng::Resources::Override("Levels/Level_" + std::to_string(n), std::nullopt);
  Load("Start");
  Frames(3);
  // The notice takes the place of the button, which would have no level to lead to.
  EXPECT_TRUE(world().Find("UI/BrokenLevel/NoLevel"));
  EXPECT_FALSE(world().Find("UI/BrokenLevel/PlayOn"));
}
