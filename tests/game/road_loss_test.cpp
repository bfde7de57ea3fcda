// The two roads out of a level by a loss: a body found leads to "EjectScene",
// every task ended to "ReportScene", each 3 s later and after the pacing step
// of full-screen ads; from there a retry or a paid power retry starts the
// same level again. Situations are forced on the running level (a crewmate
// killed where it stands, a crewmate put beside the body, schedules emptied)
// rather than played out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config/InGameSettings.h"
#include "Level/EjectSceneManager.h"
#include "Level/GameManager.h"
#include "Level/NpcController.h"
#include "Level/ReportSceneManager.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class RoadLossTest : public GameFixture {
 protected:
  // The profile on `level` with both unlock popups already offered, launched
  // and touched into play.
  void PlayLevel(int level) {
    PlayerData& p = GameConfig::playerData();
    p.unlockedGun = true;
    p.unlockedSkillClear = true;
    p.SetLevel(level);
    Load("Start");
    Frames(3);
    ASSERT_EQ(scene(), "Level_" + std::to_string(level + 1));
    ASSERT_TRUE(Click("UI/StartGame"));
    Frames(2);
    ASSERT_TRUE(GameManager::instance);
    ASSERT_EQ(GameManager::instance->currentState, GameManager::GameState::play);
  }

  std::vector<NpcController*> Crew() { return world().FindObjectsOfType<NpcController>(); }

  // Kills the first crewmate where it stands and walks the second onto the
  // body. Returns the seconds from the moment the body was found to the
  // active scene becoming `until` (negative when it never did).
  double FindBody() {
    auto crew = Crew();
    EXPECT_GE(crew.size(), 2u);
    if (crew.size() < 2) return -1;
    crew[0]->performDead();
    const eng::Vec3 body = crew[0]->transform().position();
    const bool found = runner().RunUntil(
        [&] {
          if (crew[1]->detectedImposter()) return true;
          crew[1]->transform().SetPosition(body + eng::Vec3{0.6f, 0, 0});
          return false;
        },
        2.0);
    EXPECT_TRUE(found) << "the crewmate beside the body never raised the alarm";
    if (!found) return -1;
    EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::end);
    return SecondsUntilScene("EjectScene");
  }

  // Empties every schedule, so each crewmate ends its tasks on its next frame.
  double EndAllTasks() {
    for (NpcController* npc : Crew()) npc->destinationIndex.clear();
    const bool ended = runner().RunUntil(
        [&] {
          for (NpcController* npc : Crew())
            if (!npc->tasksEnded) return false;
          return true;
        },
        1.0);
    EXPECT_TRUE(ended);
    if (!ended) return -1;
    // Reaching the end of the tasks does not leave play.
    EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::play);
    return SecondsUntilScene("ReportScene");
  }

  double SecondsUntilScene(const std::string& name) {
    const double from = world().time().time;
    if (!RunUntilScene(name, 5.0)) return -1;
    const double seconds = world().time().time - from;
    Frames(1);  // the new scene's first frame
    return seconds;
  }

  // In a loss scene: waits for the retry button and presses it.
  void PressRetry() {
    Seconds(GameConfig::inGameSettings().timeShowButton + 0.1);
    ASSERT_TRUE(Click("UI/Retry"));
    Frames(2);
  }

  LossSceneManager* LossManager() { return world().FindObjectOfType<LossSceneManager>(); }
  bool PowerRetryShown() {
    LossSceneManager* m = LossManager();
    return m && m->powerRetry && m->powerRetry->gameObject().activeInHierarchy();
  }
};

TEST_F(RoadLossTest, BodyFoundLeadsToEjectSceneThreeSecondsLater) {
  PlayLevel(0);
  const double seconds = FindBody();
  EXPECT_NEAR(seconds, 3.0, 2.5 * kFrame);
  EXPECT_EQ(scene(), "EjectScene");
  EXPECT_EQ(GameConfig::loseCount, 1);
  // The first loss with ads on only counts toward the next ad.
  EXPECT_EQ(GameConfig::numberPlayLevel, 1);
  EXPECT_EQ(adScreen().interstitials, 0);
}

TEST_F(RoadLossTest, AllTasksEndedLeadsToReportSceneThreeSecondsLater) {
  PlayLevel(0);
  eng::LogCapture log;
  const double seconds = EndAllTasks();
  EXPECT_NEAR(seconds, 3.0, 2.5 * kFrame);
  EXPECT_EQ(scene(), "ReportScene");
  EXPECT_TRUE(log.Contains("Yooooooo Impo detected"));
  EXPECT_EQ(GameConfig::loseCount, 1);
  EXPECT_EQ(GameConfig::numberPlayLevel, 1);
}

// A crewmate killed before the end of its tasks never ends them, so the crew
// can no longer win by tasks in that level.
TEST_F(RoadLossTest, ADeadCrewmateBlocksTheReportRoad) {
  PlayLevel(0);
  auto crew = Crew();
  ASSERT_GE(crew.size(), 2u);
  crew[0]->performDead();
  crew[0]->PerformClean();  // nobody can find the body either
  for (std::size_t i = 1; i < crew.size(); ++i) crew[i]->destinationIndex.clear();
  eng::LogCapture log;
  Seconds(5);
  EXPECT_EQ(scene(), "Level_1");
  EXPECT_FALSE(log.Contains("Yooooooo Impo detected"));
}

TEST_F(RoadLossTest, EverySecondLossShowsAnInterstitialWithAdsOn) {
  // Losses of both kinds share one counter.
  const std::vector<int> expectedCounter = {1, 0, 1, 0};
  const std::vector<int> expectedAds = {0, 1, 1, 2};
  for (std::size_t i = 0; i < expectedCounter.size(); ++i) {
    PlayLevel(static_cast<int>(i % 3));
    const double seconds = i % 2 == 0 ? FindBody() : EndAllTasks();
    ASSERT_GT(seconds, 0) << "loss " << i + 1;
    EXPECT_EQ(GameConfig::numberPlayLevel, expectedCounter[i]) << "loss " << i + 1;
    EXPECT_EQ(adScreen().interstitials, expectedAds[i]) << "loss " << i + 1;
    EXPECT_EQ(GameConfig::loseCount, static_cast<int>(i) + 1);
    Seconds(3.5);  // let the ad run out before the next level asks for anything
  }
}

TEST_F(RoadLossTest, WithAdsOffLossesShowNoInterstitialAndLeaveTheCounter) {
  UseSettings(R"({"enableAds": false, "minLoseCountForPowerRetry": 2, "timeShowButton": 2.5})");
  for (int i = 0; i < 3; ++i) {
    PlayLevel(0);
    ASSERT_GT(i % 2 == 0 ? FindBody() : EndAllTasks(), 0);
    EXPECT_EQ(GameConfig::numberPlayLevel, 0);
  }
  EXPECT_EQ(adScreen().interstitials, 0);
}

TEST_F(RoadLossTest, RetryStartsTheSameLevelAgain) {
  for (bool eject : {true, false}) {
    SCOPED_TRACE(eject ? "eject" : "report");
    PlayLevel(6);
    ASSERT_GT(eject ? FindBody() : EndAllTasks(), 0);
    PressRetry();
    EXPECT_EQ(scene(), "Level_7");
    EXPECT_FALSE(GameConfig::powerRetryMode);
    EXPECT_NEAR(eng::RenderSystem::AmbientLight(world()).r, 241.0f / 255.0f, 1e-4);
  }
}

// The loss count goes on across both scenes and across levels: with the
// shipped minimum of 2, the first loss offers only the retry, the second the
// power retry too, wherever it happens.
TEST_F(RoadLossTest, LoseCountAcrossLevelsUnlocksThePowerRetry) {
  ASSERT_EQ(GameConfig::inGameSettings().minLoseCountForPowerRetry, 2);
  PlayLevel(2);
  ASSERT_GT(FindBody(), 0);
  EXPECT_EQ(GameConfig::loseCount, 1);
  EXPECT_FALSE(PowerRetryShown());
  PressRetry();

  PlayLevel(5);  // another level, the other kind of loss
  ASSERT_GT(EndAllTasks(), 0);
  EXPECT_EQ(GameConfig::loseCount, 2);
  EXPECT_TRUE(PowerRetryShown());
  EXPECT_EQ(dynamic_cast<ReportSceneManager*>(LossManager()) != nullptr, true);
}

struct PowerCase {
  const char* name;
  bool adsOn;
  eng::AdMode mode;
  bool restarts;
};

class RoadPowerRetryTest : public RoadLossTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(RoadPowerRetryTest, PaidPowerRetryStartsADarkerLevelWithShortSightedCrew) {
  const PowerCase& c = GetParam();
  if (!c.adsOn) UseSettings(R"({"enableAds": false, "minLoseCountForPowerRetry": 2, "timeShowButton": 2.5})");
  GameConfig::loseCount = 1;  // one loss already behind us
  PlayLevel(3);
  ASSERT_GT(FindBody(), 0);
  ASSERT_TRUE(PowerRetryShown());
  Seconds(3.5);  // any interstitial of the pacing step is over
  ads().SetMode(c.mode);
  ASSERT_TRUE(Click("UI/PowerRetry"));
  Frames(3);
  if (!c.restarts) {
    // Not paid: the scene stays, both buttons still there.
    EXPECT_EQ(scene(), "EjectScene");
    EXPECT_FALSE(GameConfig::powerRetryMode);
    EXPECT_TRUE(PowerRetryShown());
    Seconds(GameConfig::inGameSettings().timeShowButton);
    ads().SetMode(eng::AdMode::Complete);
    ASSERT_TRUE(Click("UI/PowerRetry"));
    Frames(3);
  }
  ASSERT_EQ(scene(), "Level_4");
  EXPECT_TRUE(GameConfig::powerRetryMode);
  const eng::Color light = eng::RenderSystem::AmbientLight(world());
  EXPECT_NEAR(light.r, 55.0f / 255.0f, 1e-4);
  EXPECT_EQ(light.a, 0.0f);
  for (NpcController* npc : Crew()) {
    ASSERT_TRUE(static_cast<bool>(npc->radar));
    EXPECT_FLOAT_EQ(npc->radar->radius(), 0.5f);
  }

  // Lost again: the loss scene counts it, clears the mode and offers the power retry again.
  ASSERT_TRUE(Click("UI/StartGame"));
  Frames(2);
  ASSERT_GT(EndAllTasks(), 0);
  EXPECT_FALSE(GameConfig::powerRetryMode);
  EXPECT_EQ(GameConfig::loseCount, 3);
  EXPECT_TRUE(PowerRetryShown());
}

INSTANTIATE_TEST_SUITE_P(Payments, RoadPowerRetryTest,
                         ::testing::Values(PowerCase{"VideoCompleted", true, eng::AdMode::Complete, true},
                                           PowerCase{"VideoClosedEarly", true, eng::AdMode::Close, false},
                                           PowerCase{"AdsOff", false, eng::AdMode::Unavailable, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
