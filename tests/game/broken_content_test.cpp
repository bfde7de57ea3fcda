// Broken content files through the real game: each is named in a clear error
// line and the game still starts and plays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

// Whether any error line starts with `start` and holds `part`.
bool ErrorSays(const eng::LogCapture& log, const std::string& start, const std::string& part) {
  // Searching backwards from position 0 can only match at the very start of the line, so this is a
  // prefix test; `part` may sit anywhere in the line.
  for (const auto& l : log.Lines())
    if (l.level == eng::LogLevel::Error && l.text.rfind(start, 0) == 0 && l.text.find(part) != std::string::npos)
      return true;
  return false;
}

// A path that cannot be opened gives an empty string here rather than an error, so callers check
// the size before they use the text.
std::string ShippedCatalog() {
  std::ifstream in(std::string(STOWAWAY_CONTENT_DIR) + "/GameData/GameData.json");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct BrokenCatalog : GameFixture {};

}  // namespace

TEST_F(BrokenCatalog, EachBrokenCatalogIsNamedAndTheGameStillPlays) {
  struct Case {
    const char* what;
    std::optional<std::string> text;
    const char* says;
  };
  const std::string shipped = ShippedCatalog();
  // The truncated case is half of this text, so it needs a real catalog to cut.
  ASSERT_GT(shipped.size(), 100u);
  // nullopt stands for a resource that is not there at all, while an empty string is one that is
  // there with nothing in it. The two are told apart in the error line.
  const Case cases[] = {
      {"missing", std::nullopt, "is missing"},
      {"empty", std::string(""), "it is empty"},
      {"blank", std::string(" \n\t "), "it is empty"},
      {"garbage", std::string("\x01\x02 not a catalog at all"), "it is not JSON"},
      {"truncated", shipped.substr(0, shipped.size() / 2), "it is not JSON"},
      {"an array", std::string("[1, 2, 3]"), "it is a JSON array, not an object"},
      {"no items", std::string(R"({"version": 3})"), "holds no items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Records are kept after their first read, so both they and the stored profile are dropped,
    // and the override put in place, before Load reads anything.
    GameConfig::ResetForTests();
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::Override("GameData/GameData", c.text);
    eng::LogCapture log;
    Load("Start");
    Frames(3);
    EXPECT_TRUE(ErrorSays(log, "The catalog \"GameData/GameData\"", c.says));
    EXPECT_EQ(scene(), "Level_1") << "the game still starts";
    EXPECT_TRUE(GameConfig::gameData().items.empty());
    EXPECT_EQ(GameConfig::playerData().money, 500);
  }
  // The shipped catalog says nothing.
  GameConfig::ResetForTests();
  eng::Resources::ClearOverrides();
  eng::LogCapture log;
  EXPECT_FALSE(GameConfig::gameData().items.empty());
  // An empty part is found in any text, so this rules out every error line that starts with "The
  // catalog".
  EXPECT_FALSE(ErrorSays(log, "The catalog", ""));
}

TEST_F(BrokenCatalog, BrokenTuningValuesAreNamedToo) {
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(), std::optional<std::string>("{\"enableAds\":")}) {
    GameConfig::ResetForTests();
    eng::Resources::Override("GameData/InGameSettings", text);
    eng::LogCapture log;
    // The second text breaks off before the value of enableAds, so both cases end at the default,
    // false.
    EXPECT_FALSE(GameConfig::inGameSettings().enableAds);
    EXPECT_TRUE(
        ErrorSays(log, "The tuning values \"GameData/InGameSettings\"", text ? "are unreadable" : "are missing"));
  }
}
