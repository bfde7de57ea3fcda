// The game's analytics: nothing is sent (or kept for later) until the
// service's start-up check has answered; from then on each event goes out
// under the exact name made of its three parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Models/PlayerData.h"
#include "Utilities/StatisticInitiation.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/AnalyticsService.h"
#include "game_fixture.h"

namespace {

using gametest::TempDir;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    StatisticInitiation::initialized = false;
    Make(dir_.path());
  }
  void TearDown() override {
    world_.reset();
    service_.reset();
    StatisticInitiation::initialized = false;
    eng::Log::SetQuiet(false);
  }

  void Make(const std::string& directory) {
    world_.reset();
    service_ = std::make_unique<eng::AnalyticsService>(directory);
    world_ = std::make_unique<eng::World>();
    world_->AddSystem(*service_);
    world_->RegisterScene(
        "First", [](eng::World& w) { w.CreateObject("StatisticInitiation").AddComponent<StatisticInitiation>(); });
    world_->RegisterScene("Next", [](eng::World& w) {
      // A later scene that carries one too.
      w.CreateObject("StatisticInitiation").AddComponent<StatisticInitiation>();
    });
    world_->LoadSceneNow("First");
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(1.0f / 60.0f);
  }

  std::vector<eng::json::Json> Lines() const {
    std::vector<eng::json::Json> out;
    std::ifstream in(service_->filePath());
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) out.push_back(eng::json::Json::parse(line));
    return out;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& j : Lines()) names.push_back(j["name"].get<std::string>());
    return names;
  }

  TempDir dir_;
  std::unique_ptr<eng::AnalyticsService> service_;
  std::unique_ptr<eng::World> world_;
};

TEST_F(AnalyticsTest, EventsBeforeStartUpAreDroppedNotQueued) {
  StatisticInitiation::Log("level", "Play", "0");  // before the first frame
  EXPECT_FALSE(StatisticInitiation::initialized);
  Frames(1);  // the check is asked for, and answers on the service's update
  ASSERT_TRUE(StatisticInitiation::initialized);
  Frames(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"app_open"}));
  StatisticInitiation::Log("level", "Play", "0");
  EXPECT_EQ(Names(), (std::vector<std::string>{"app_open", "level_Play_0"}));
}

TEST_F(AnalyticsTest, StartUpSwitchesCollectionOn) {
  service_->SetAnalyticsCollectionEnabled(false);
  Frames(1);
  EXPECT_TRUE(service_->collectionEnabled());
  EXPECT_TRUE(StatisticInitiation::initialized);
}

TEST_F(AnalyticsTest, AFailedCheckStillStartsLogging) {
  // A data "directory" that cannot be made: a plain file stands in its way.
  const std::string blocker = dir_.path() + "/file";
  std::ofstream(blocker) << "x";
  Make(blocker + "/analytics");
  service_->SetAnalyticsCollectionEnabled(false);
  Frames(1);
  EXPECT_TRUE(StatisticInitiation::initialized);
  EXPECT_TRUE(service_->collectionEnabled());
  StatisticInitiation::Log("Result", "Win", "Coin");  // cannot be written; must not break anything
  EXPECT_EQ(service_->eventsWritten(), 0);
}

TEST_F(AnalyticsTest, EveryGameEventHasItsExactName) {
  Frames(1);
  struct Event {
    const char *category, *content, *value, *name;
  };
  const Event events[] = {
      {"level", "Play", "12", "level_Play_12"},
      {"Result", "Win", "Coin", "Result_Win_Coin"},
      {"Result", "Win", "Ads coin", "Result_Win_Ads coin"},
      {"Result", "Loose", "Retry", "Result_Loose_Retry"},
      {"Result", "Loose", "Retry Power", "Result_Loose_Retry Power"},
      {"Shop", "Buy", "Ads", "Shop_Buy_Ads"},
      {"Shop", "Buy", "Money", "Shop_Buy_Money"},
      {"Upgrade", "Weapon", "Ads", "Upgrade_Weapon_Ads"},
      {"Upgrade", "Weapon", "Money", "Upgrade_Weapon_Money"},
      {"Lucky Spin", "Spin", "Ads Spin", "Lucky Spin_Spin_Ads Spin"},
      {"DailyReward", "Gift", "Recived Gift", "DailyReward_Gift_Recived Gift"},
  };
  std::vector<std::string> expected{"app_open"};
  for (const Event& e : events) {
    StatisticInitiation::Log(e.category, e.content, e.value);
    expected.push_back(e.name);
  }
  const auto lines = Lines();
  EXPECT_EQ(Names(), expected);
  // Names only: the game's own events carry no parameters.
  for (const auto& j : lines) EXPECT_FALSE(j.contains("params")) << j.dump();
}

TEST_F(AnalyticsTest, FreeSpinEventGoesStraightOutWithItsParameter) {
  StatisticInitiation::LogDirect("Lucky Spin", "Spin", "Free Spin");  // start-up not done yet
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "Lucky Spin");
  EXPECT_EQ(lines[0]["params"], (eng::json::Json{{"Spin", "Free Spin"}}));
}

TEST_F(AnalyticsTest, OneStarterSurvivesSceneLoads) {
  Frames(1);
  StatisticInitiation* first = StatisticInitiation::_instance.Get();
  ASSERT_NE(first, nullptr);
  world_->LoadScene("Next");
  Frames(3);
  ASSERT_EQ(world_->activeSceneName(), "Next");
  EXPECT_EQ(StatisticInitiation::_instance.Get(), first);
  EXPECT_EQ(world_->FindObjectsOfType<StatisticInitiation>().size(), 1u);
  // Started once: one app-open event.
  EXPECT_EQ(Names(), (std::vector<std::string>{"app_open"}));
}

// The whole game: the first scene starts the service, and the level logs its start.
class AnalyticsGameTest : public gametest::GameFixture {};

TEST_F(AnalyticsGameTest, LaunchLogsAppOpenThenTheLevelStart) {
  StatisticInitiation::Log("level", "Play", "0");  // nothing is running yet
  GameConfig::playerData().SetLevel(6);
  Load("Start");
  Frames(4);
  ASSERT_EQ(scene(), "Level_7");
  EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"app_open", "level_Play_6"}));
}

}  // namespace
