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
  std::vector<std::string> huge(129, std::string(20, '.'));
  huge[5][5] = 'P';
  huge[6][6] = 'C';
  std::vector<std::string> wide = {std::string(129, '.')};
  wide[0][3] = 'P';
  wide[0][9] = 'C';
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
      // Level 1's six task points, in a passage too narrow to walk.
      {"no walkable floor", Map({"##########", "#PCTTTTTT#", "##########"}),
       "no walkable floor can be built from its map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig::ResetForTests();
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::Override("Levels/Level_1", c.text);
    eng::LogCapture log;
    Load("Start");
    Frames(3);
    ASSERT_EQ(scene(), "Level_1");
    EXPECT_FALSE(GameManager::instance) << "no level was built";
    EXPECT_TRUE(world().Find("UI/BrokenLevel")) << "never a blank screen";
    EXPECT_EQ(Text("UI/BrokenLevel/File"), "Levels/Level_1");
    EXPECT_EQ(Text("UI/BrokenLevel/Reason").rfind(c.reason, 0), 0u) << Text("UI/BrokenLevel/Reason");
    EXPECT_TRUE(log.Contains(std::string("The level file \"Levels/Level_1\" cannot be played: ") +
                             Text("UI/BrokenLevel/Reason")));

    // Play on: the next level, and the profile moves with it.
    ASSERT_TRUE(Click("PlayOn"));
    ASSERT_TRUE(RunUntilScene("Level_2", 1.0));
    Frames(2);
    EXPECT_TRUE(GameManager::instance);
    EXPECT_EQ(GameConfig::playerData().level, 1);
    EXPECT_EQ(eng::json::Json::parse(store().GetString("PlayerData"))["level"], 1) << "saved";
  }

  // The next launch starts on the level played on to.
  GameConfig::ResetForTests();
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

// Values a level could start with but never end on: a row read as empty
// would split the ship or leave crewmates out of reach, a schedule out of
// step with the map keeps a crewmate waiting at a point the level lacks,
// crewmates past the crowd's 64 stand still. Each is the shipped level 1
// with one value changed.
TEST_F(BrokenLevel, EachMalformedValueOfALevelIsABrokenLevelWithItsReason) {
  using eng::json::Json;
  const Json shipped = Json::parse(Shipped("Level_1"));
  ASSERT_EQ(shipped["map"].size(), 14u);
  auto withRow = [&](std::size_t row, Json value) {
    Json j = shipped;
    j["map"][row] = std::move(value);
    return j.dump();
  };
  auto with = [&](const char* key, Json value) {
    Json j = shipped;
    j[key] = std::move(value);
    return j.dump();
  };
  Json rowless = shipped;
  rowless["map"].erase(1);  // the row of two task points
  Json crowded = shipped;
  std::string crew(64, 'C');
  crowded["map"] = Json::array();
  crowded["map"].push_back(std::string(68, '#'));
  crowded["map"].push_back("#P" + crew + "C#");
  crowded["map"].push_back("#TTTTTT" + std::string(60, '.') + "#");
  crowded["map"].push_back(std::string(68, '#'));
  const struct {
    const char* what;
    std::string text;
    const char* reason;
    std::optional<std::string> schedules;  // in place of the shipped ones
  } cases[] = {
      {"a null row", withRow(2, nullptr), "row 2 of its map is a JSON null, not a string", {}},
      {"a number row", withRow(2, 7), "row 2 of its map is a JSON number, not a string", {}},
      {"a bool row", withRow(2, true), "row 2 of its map is a JSON boolean, not a string", {}},
      {"an array row", withRow(2, Json::array()), "row 2 of its map is a JSON array, not a string", {}},
      {"an object row", withRow(2, Json::object()), "row 2 of its map is a JSON object, not a string", {}},
      {"an emptied row", withRow(2, ""), "row 2 of its map is empty", {}},
      {"a short row", withRow(2, "#.....#"), "row 2 of its map is 7 tiles long, row 0 is 14", {}},
      {"a removed row", rowless.dump(), "its map has 4 task points 'T' but its schedule lists 6 durations", {}},
      {"a map that is no list", with("map", "##"), "its map is a JSON string, not a list of rows", {}},
      {"a speed that is no number",
       with("crewmateSpeed", "fast"),
       "its crewmateSpeed is a JSON string, not a number",
       {}},
      {"a colour that is no name",
       with("crewmateColors", Json::array({"red", 3})),
       "colour 1 of its crewmateColors is a JSON number, not a string",
       {}},
      {"65 crewmates", crowded.dump(), "it has 65 crewmate spawns 'C', more than the limit of 64", {}},
      {"a visit to a point the level lacks", Shipped("Level_1"),
       "its schedule sends crewmate 1 to task point 6, which its map does not have",
       R"({"levels":[{"id":1,"tasksDuration":[1,1,1,1,1,1],"crewmates":[{"taskOrders":[0]},{"taskOrders":[5,6]}]}]})"},
      {"a duration that is no time", Shipped("Level_1"),
       "the duration of task point 2 in its schedule is not a number of seconds",
       R"({"levels":[{"id":1,"tasksDuration":[1,1,-4,1,1,1],"crewmates":[{"taskOrders":[0]},{"taskOrders":[1]}]}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig::ResetForTests();
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::ClearOverrides();
    eng::Resources::Override("Levels/Level_1", c.text);
    if (c.schedules) eng::Resources::Override("GameData/tasksdata", c.schedules);
    eng::LogCapture log;
    Load("Start");
    Frames(3);
    ASSERT_EQ(scene(), "Level_1");
    EXPECT_FALSE(GameManager::instance) << "no level was built";
    EXPECT_EQ(Text("UI/BrokenLevel/File"), "Levels/Level_1");
    EXPECT_EQ(Text("UI/BrokenLevel/Reason"), c.reason);
    EXPECT_TRUE(log.Contains(std::string("The level file \"Levels/Level_1\" cannot be played: ") + c.reason));
  }
}

// The hand's animation lands every kill ("TargetDie"), the impostor's carries
// it through a vent ("MoveToOtherVent"), a door's lets it move again
// ("EndAnimation"): a level that waits on a missing or broken one is not
// started (every kill would hang for good) but shows the file on the
// broken-level screen, and "Play on" goes on to a level that needs none of it.
TEST_F(BrokenLevel, AnAnimatorALevelWaitsOnThatIsMissingOrBrokenIsNamed) {
  std::ifstream in(std::string(STOWAWAY_CONTENT_DIR) + "/Animators/Hand.json");
  std::ostringstream hand;
  hand << in.rdbuf();
  std::string noHit = hand.str();
  for (std::size_t at; (at = noHit.find("TargetDie")) != std::string::npos;) noHit.replace(at, 9, "Nothing");
  const struct {
    const char* what;
    const char* path;
    std::optional<std::string> text;
    int level;
    const char* reason;
    int playsOnTo;  // 0: no level can be played
  } cases[] = {
      {"the hand cut short", "Animators/Hand", hand.str().substr(0, hand.str().size() / 2), 1,
       "it is not readable JSON", 0},
      {"the hand missing", "Animators/Hand", std::nullopt, 1, "it is missing", 0},
      {"the hand's hit taken out", "Animators/Hand", noHit, 1, "no state of it calls \"TargetDie\"", 0},
      {"the hand not an object", "Animators/Hand", std::string("[]"), 1, "it is not a JSON object", 0},
      {"the impostor missing", "Animators/Impostor", std::nullopt, 1, "it is missing", 0},
      {"the door missing", "Animators/Door", std::nullopt, 6, "it is missing", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig::ResetForTests();
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::ClearOverrides();
    eng::Resources::Override(c.path, c.text);
    GameConfig::playerData().SetLevel(c.level - 1);
    eng::LogCapture log;
    Load("Start");
    Frames(3);
    const std::string name = "Level_" + std::to_string(c.level);
    ASSERT_EQ(scene(), name);
    EXPECT_FALSE(GameManager::instance) << "no level was built";
    EXPECT_EQ(Text("UI/BrokenLevel/File"), c.path);
    EXPECT_EQ(Text("UI/BrokenLevel/Reason"), c.reason);
    EXPECT_TRUE(
        log.Contains("Level " + std::to_string(c.level) + " cannot be played without \"" + c.path + "\": " + c.reason));
    if (c.playsOnTo == 0) {
      EXPECT_TRUE(world().Find("UI/BrokenLevel/NoLevel")) << "every level waits on it";
      continue;
    }
    ASSERT_TRUE(Click("PlayOn"));
    ASSERT_TRUE(RunUntilScene("Level_" + std::to_string(c.playsOnTo), 1.0));
    Frames(2);
    EXPECT_TRUE(GameManager::instance);
  }
}
