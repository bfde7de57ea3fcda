// The two loss scenes on their own: the typed headline and its sound, the
// delayed retry button, the banner, and the events the eject scene logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Config/InGameSettings.h"
#include "Level/EjectSceneManager.h"
#include "Level/ReportSceneManager.h"
#include "Sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class LossSceneTest : public GameFixture {
 protected:
  // The loss scene as reached from a level: the level has started the ad service.
  void Open(const char* name) {
    ads().Initialize();
    Load(name);
    Frames(1);
  }

  static eng::AudioSource* Source(const char* sound) {
    for (auto& entry : SoundManager::instance().gameSounds)
      if (entry.name == sound) return entry.source.Get();
    return nullptr;
  }

  LossSceneManager& Manager() { return *world().FindObjectOfType<LossSceneManager>(); }

  static bool Shown(const eng::Ref<eng::Button>& b) { return b && b->gameObject().activeInHierarchy(); }

  static int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
};

TEST_F(LossSceneTest, EjectHeadlineTypesOneLetterEvery50Milliseconds) {
  Open("EjectScene");
  auto* eject = dynamic_cast<EjectSceneManager*>(&Manager());
  ASSERT_NE(eject, nullptr);
  ASSERT_TRUE(static_cast<bool>(eject->imposterEject));
  const std::string headline = "THE IMPOSTER HAS BEEN EJECTED";
  ASSERT_EQ(headline.size(), 29u);
  EXPECT_EQ(eject->imposterEject->text, "");
  eng::AudioSource* tit = Source("TitTit");
  ASSERT_NE(tit, nullptr);
  EXPECT_TRUE(tit->isPlaying());

  // When each length was first shown, counted from the scene's first frame.
  const double start = world().time().time - kFrame;
  std::vector<double> shownAt;
  while (shownAt.size() < headline.size() && world().time().time - start < 3) {
    Frames(1);
    const std::string& text = eject->imposterEject->text;
    ASSERT_EQ(text, headline.substr(0, text.size()));
    while (shownAt.size() < text.size()) shownAt.push_back(world().time().time - start);
    if (text.size() < headline.size()) {
      EXPECT_TRUE(tit->isPlaying()) << "at letter " << text.size();
    }
  }
  ASSERT_EQ(shownAt.size(), headline.size());
  EXPECT_NEAR(shownAt[0], 0.05, 1.5 * kFrame);
  EXPECT_NEAR(shownAt[1], 0.10, 1.5 * kFrame);
  EXPECT_NEAR(shownAt.back(), 1.45, 1.5 * kFrame);
  Frames(1);
  EXPECT_FALSE(tit->isPlaying());
}

TEST_F(LossSceneTest, LeavingTheEjectSceneStopsTheTyping) {
  Open("EjectScene");
  Seconds(0.5);
  eng::AudioSource* tit = Source("TitTit");
  ASSERT_NE(tit, nullptr);
  ASSERT_TRUE(tit->isPlaying());
  Load("Level_1");
  Frames(1);
  EXPECT_FALSE(tit->isPlaying());
}

class LossSceneKindTest : public LossSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LossSceneKindTest, RetryAppearsAfterItsDelayOverABottomBanner) {
  Open(GetParam());
  const float delay = GameConfig::inGameSettings().timeShowButton;
  ASSERT_GT(delay, 0.5f);
  EXPECT_TRUE(ads().banner().visible);
  EXPECT_EQ(ads().banner().position, eng::BannerPosition::Bottom);
  EXPECT_FALSE(Shown(Manager().retry));
  EXPECT_FALSE(Shown(Manager().powerRetry));  // a first loss
  Seconds(delay - 0.1);
  EXPECT_FALSE(Shown(Manager().retry));
  Seconds(0.2);
  EXPECT_TRUE(Shown(Manager().retry));
  EXPECT_FALSE(Shown(Manager().powerRetry));
}

TEST_P(LossSceneKindTest, PowerRetryIsOfferedFromTheMinimumLossCount) {
  GameConfig::loseCount = 1;
  GameConfig::powerRetryMode = true;  // the last start was a power retry
  Open(GetParam());
  EXPECT_EQ(GameConfig::loseCount, 2);
  EXPECT_FALSE(GameConfig::powerRetryMode);
  EXPECT_TRUE(Shown(Manager().powerRetry));
  if (auto* eject = dynamic_cast<EjectSceneManager*>(&Manager())) {
    ASSERT_TRUE(static_cast<bool>(eject->powerRetryDesc));
    EXPECT_TRUE(eject->powerRetryDesc->activeInHierarchy());
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LossSceneKindTest, ::testing::Values("EjectScene", "ReportScene"));

// Only the eject scene reports its buttons; the events go out before any video.
TEST_F(LossSceneTest, EjectButtonsLogTheirEventsAndReportButtonsNone) {
  Load("Start");
  Frames(3);  // analytics start-up has answered; the level has started the ads
  ASSERT_TRUE(StatisticInitiation::initialized);
  GameConfig::loseCount = 1;
  ads().SetMode(eng::AdMode::Close);  // the video is never paid for

  Load("EjectScene");
  Seconds(3);
  ASSERT_TRUE(Click("UI/PowerRetry"));
  Frames(2);
  EXPECT_EQ(scene(), "EjectScene");
  ASSERT_TRUE(Click("UI/Retry"));
  Frames(2);
  EXPECT_EQ(scene(), "Level_1");
  auto names = AnalyticsNames();
  EXPECT_EQ(Count(names, "Result_Loose_Retry Power"), 1);
  EXPECT_EQ(Count(names, "Result_Loose_Retry"), 1);

  const std::size_t before = names.size();
  Load("ReportScene");
  Seconds(3);
  ASSERT_TRUE(Click("UI/PowerRetry"));
  Frames(2);
  ASSERT_TRUE(Click("UI/Retry"));
  Frames(2);
  EXPECT_EQ(scene(), "Level_1");
  names = AnalyticsNames();
  // Only the level's own start event was added.
  ASSERT_EQ(names.size(), before + 1);
  EXPECT_EQ(names.back(), "level_Play_0");
}

TEST_F(LossSceneTest, ButtonsPlayTheClickSound) {
  Open("ReportScene");
  Seconds(3);
  eng::AudioSource* click = Source("Mouse Click");
  Frames(1);  // the manager, made on first use, is in place
  ASSERT_NE(click, nullptr);
  ASSERT_FALSE(click->isPlaying());
  ASSERT_TRUE(Click("UI/Retry"));
  EXPECT_TRUE(click->isPlaying());
}

}  // namespace

namespace {

// Each loss scene says its own reason and nothing of the other: the crew
// finishing its tasks is no report of a body, and an ejection is no report
// of finished tasks.
TEST_F(LossSceneTest, EachSceneSaysItsOwnReasonOnly) {
  struct Case {
    const char* scene;
    const char* headline;
    const char* never;
  };
  for (const Case& c : {Case{"ReportScene", "THE CREW FINISHED\nITS TASKS", "REPORTED"},
                        Case{"EjectScene", "THE IMPOSTER HAS BEEN EJECTED", "TASKS"}}) {
    Open(c.scene);
    Seconds(2);  // the eject headline typed out
    std::string shown;
    for (eng::Text* t : world().FindObjectsOfType<eng::Text>())
      if (t->gameObject().activeInHierarchy()) shown += t->text + "\n";
    const eng::GameObject* headline = world().Find("UI/Headline");
    ASSERT_TRUE(headline) << c.scene;
    EXPECT_EQ(headline->GetComponent<eng::Text>()->text, c.headline) << c.scene;
    EXPECT_EQ(shown.find(c.never), std::string::npos) << c.scene << " says: " << shown;
  }
}

}  // namespace
