// Text nested ten thousand arrays deep, wherever the game reads text from
// outside: a saved record is kept aside and started afresh, as any other
// unreadable one, and a content file is named in its error line or on the
// broken-level screen, instead of being taken in with its deep value left
// for whatever copies or writes it out next (once per level down the stack).
#include <gtest/gtest.h>

#include "../engine/store_fault_support.h"
#include "Config/GameConfig.h"
#include "Level/GameManager.h"
#include "Models/GameData.h"
#include "engine/core/Store.h"
#include "engine/ui/Text.h"
#include "game_fixture.h"
#include "game_process.h"

namespace {

using gametest::GameFixture;

// A JSON object whose one value opens `depth` arrays.
std::string Deep(int depth = 10000) {
  return "{\"money\":" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

bool ErrorStarts(const eng::LogCapture& log, const std::string& start) {
  for (const auto& l : log.Lines())
    if (l.level == eng::LogLevel::Error && l.text.rfind(start, 0) == 0) return true;
  return false;
}

struct DeepContent : GameFixture {
  std::string Label(const std::string& path) {
    eng::GameObject* o = world().Find(path);
    const eng::Text* t = o ? o->GetComponentInChildren<eng::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
};

}  // namespace

// The real game on a data directory whose four saved records are each ten
// thousand arrays deep: it starts, plays level 1 on a new profile, opens the
// daily reward and the lucky spin, and keeps every deep text aside.
TEST(DeepNesting, DeepSavedRecordsAreKeptAsideAndTheGameStartsAfresh) {
  const storefault::ScratchDir dir("deep-records");
  const std::string deep = Deep();
  {
    auto store = eng::Store::Open(dir.string());
    ASSERT_TRUE(store);
    for (const char* key : {"PlayerData", "DailyRewardData", "LuckySpinData", "PlayerSettings"})
      store->SetString(key, deep);
    ASSERT_TRUE(store->Save());
  }
  const auto run = gametest::RunGame(dir.string(),
                                     "frames 10\nclick DailyRewardButton\nframes 10\nclick back\nframes 10\n"
                                     "click LuckySpinButton\nframes 10\ndump state\n",
                                     "deep");
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
  const auto docs = gametest::Documents(run.out);
  ASSERT_EQ(docs.size(), 1u) << run.out;
  EXPECT_EQ(docs[0]["scene"], "Level_1");
  EXPECT_EQ(docs[0]["profile"]["level"], 0) << "a new profile";
  EXPECT_EQ(docs[0]["profile"]["money"], 500);
  std::ifstream logFile(dir / "stowaway.log");
  std::ostringstream log;
  log << logFile.rdbuf();
  for (const char* line :
       {"The saved profile is unreadable; it was kept under \"PlayerData.unreadable\"",
        "The saved daily rewards are unreadable; they were kept under \"DailyRewardData.unreadable\"",
        "The saved lucky spin is unreadable; it was kept under \"LuckySpinData.unreadable\""})
    EXPECT_NE(log.str().find(line), std::string::npos) << line;

  auto store = eng::Store::Open(dir.string());
  ASSERT_TRUE(store);
  for (const char* key : {"PlayerData", "DailyRewardData", "LuckySpinData"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store->GetString(std::string(key) + ".unreadable"), deep) << "kept whole";
    const auto fresh = eng::json::Parse(store->GetString(key));
    ASSERT_TRUE(fresh && fresh->is_object()) << "a new record saved in its place";
  }
}

TEST_F(DeepContent, ADeepContentFileIsNamedAndNeverCrashes) {
  struct Case {
    const char* what;
    const char* path;
    const char* file;    // shown on the broken-level screen; empty when the level plays
    const char* reason;  // the screen's reason, or the start of the file's error line
  };
  const Case cases[] = {
      {"level", "Levels/Level_1", "Levels/Level_1", "it nests arrays or objects more than 64 deep"},
      {"schedules", "GameData/tasksdata", "GameData/tasksdata", "it is unreadable"},
      {"hand", "Animators/Hand", "Animators/Hand", "it is not readable JSON"},
      {"catalog", "GameData/GameData", "", "The catalog \"GameData/GameData\" is unreadable (it nests"},
      {"tuning", "GameData/InGameSettings", "", "The tuning values \"GameData/InGameSettings\" are unreadable"},
      {"crewmate animator", "Animators/Crewmate", "", "Animator controller 'Animators/Crewmate': not readable JSON"},
      {"skin", "Skins/Skin0", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig::ResetForTests();
    eng::Prefs::Install(eng::Store::InMemory());
    eng::Resources::ClearOverrides();
    eng::Resources::Override(c.path, Deep());
    eng::LogCapture log;
    Load("Start");
    Frames(3);
    ASSERT_EQ(scene(), "Level_1");
    if (*c.file) {
      EXPECT_FALSE(GameManager::instance);
      EXPECT_EQ(Label("UI/BrokenLevel/File"), c.file);
      EXPECT_EQ(Label("UI/BrokenLevel/Reason"), c.reason);
    } else {
      EXPECT_TRUE(GameManager::instance) << Label("UI/BrokenLevel/Reason");
      if (*c.reason) {
        EXPECT_TRUE(ErrorStarts(log, c.reason)) << "its error line";
      }
    }
  }
}
