// A profile saved at level 30 was stopped between the last level's reward
// (which raised the level) and the next scene (which starts over at the
// first level). The next launch finishes that wrap: level 1, not a second
// round of level 30 and its reward.
#include <gtest/gtest.h>

#include "Models/PlayerData.h"
#include "engine/core/Log.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class RoadSavedLastLevelTest : public GameFixture {};

TEST_F(RoadSavedLastLevelTest, LevelThirtySavedStartsOverAtTheFirstLevel) {
  eng::json::Json j = GameConfig::playerData().ToJson();
  j["level"] = 30;
  j["money"] = 1234;
  store().SetString(PlayerData::SAVE_KEY, j.dump());
  GameConfig::ResetForTests();

  eng::LogCapture log;
  Load("Start");
  Frames(3);

  EXPECT_EQ(scene(), "Level_1");
  EXPECT_EQ(GameConfig::playerData().level, 0);
  EXPECT_EQ(GameConfig::playerData().money, 1234);  // nothing paid again
  // Saved at once: a second quit right away still starts at level 1.
  const auto saved = eng::json::Json::parse(store().GetString(PlayerData::SAVE_KEY, ""), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved.value("level", -1), 0);
  // The normal road, not a damaged save: no error line.
  for (const eng::LogLine& line : log.Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

}  // namespace
