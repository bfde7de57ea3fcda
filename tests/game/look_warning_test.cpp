// A loss never comes unannounced: in the 3 s between a body found (or the
// crew's last task) and the loss scene, the level says why, and the task bar
// pulses once the crew is in the last part of its tasks. The loss scenes name
// the level that was lost.
#include <string>
#include <vector>

#include "Level/GameManager.h"
#include "Level/NpcController.h"
#include "Models/PlayerData.h"
#include "UI/InGame/LossWarning.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class LossWarningTest : public GameFixture {
 protected:
  void PlayLevel(int level) {
    PlayerData& p = GameConfig::playerData();
    p.unlockedGun = true;
    p.unlockedSkillClear = true;
    p.SetLevel(level);
    Load("Start");
    Frames(3);
    ASSERT_TRUE(Click("UI/StartGame"));
    Frames(2);
  }
  std::vector<NpcController*> Crew() { return world().FindObjectsOfType<NpcController>(); }
  std::string Banner() {
    eng::GameObject* b = world().Find("UI/InGame/LossWarning");
    if (!b || !b->activeInHierarchy()) return "";
    return b->transform().GetChild(0)->gameObject().GetComponent<eng::Text>()->text;
  }
  // Runs until `scene` is active; every frame before it from `warnFrom` on
  // must show `why`. Returns the seconds the warning was shown.
  double ShownUntil(const std::string& scene, const std::string& why) {
    double shown = 0;
    const bool reached = runner().RunUntil(
        [&] {
          if (this->scene() == scene) return true;
          EXPECT_EQ(Banner(), why);
          shown += kFrame;
          return false;
        },
        5.0);
    EXPECT_TRUE(reached);
    return shown;
  }
};

TEST_F(LossWarningTest, AFoundBodyShowsReportedUntilTheEjectScene) {
  PlayLevel(0);
  EXPECT_EQ(Banner(), "") << "no warning while nothing is lost";
  auto crew = Crew();
  ASSERT_GE(crew.size(), 2u);
  crew[0]->performDead();
  const eng::Vec3 body = crew[0]->transform().position();
  ASSERT_TRUE(runner().RunUntil(
      [&] {
        if (crew[1]->detectedImposter()) return true;
        crew[1]->transform().SetPosition(body + eng::Vec3{0.6f, 0, 0});
        return false;
      },
      2.0));
  Frames(1);
  EXPECT_NEAR(ShownUntil("EjectScene", "REPORTED!"), 3.0, 0.1);
  Frames(1);
  const eng::GameObject* level = world().Find("UI/LevelInfo");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->GetComponent<eng::Text>()->text, "Level 1");
}

TEST_F(LossWarningTest, EndedTasksShowTasksCompleteUntilTheReportScene) {
  PlayLevel(2);
  for (NpcController* npc : Crew()) npc->destinationIndex.clear();
  ASSERT_TRUE(runner().RunUntil(
      [&] {
        for (NpcController* npc : Crew())
          if (!npc->tasksEnded) return false;
        return true;
      },
      1.0));
  Frames(1);
  EXPECT_NEAR(ShownUntil("ReportScene", "TASKS COMPLETE"), 3.0, 0.1);
  Frames(1);
  const eng::GameObject* level = world().Find("UI/LevelInfo");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->GetComponent<eng::Text>()->text, "Level 3");
}

TEST_F(LossWarningTest, TheTaskBarPulsesInTheLastPartOfTheTasks) {
  PlayLevel(0);
  auto* warning = world().FindObjectOfType<LossWarning>();
  ASSERT_TRUE(warning);
  ASSERT_TRUE(warning->taskBar && warning->taskFill);
  const eng::Color calm = warning->taskFill->color;
  Frames(5);
  EXPECT_FALSE(warning->pulsing()) << "at the start of the level";
  EXPECT_EQ(warning->taskFill->color, calm);
  // All of the crew's task time spent, as far as the bar can tell.
  for (NpcController* npc : Crew()) npc->totalTimeOnTask = 1e6f;
  bool changed = false;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_TRUE(warning->pulsing());
    changed = changed || !(warning->taskFill->color == calm);
  }
  EXPECT_TRUE(changed) << "the bar's colour beats";
  EXPECT_EQ(Banner(), "") << "a pulsing bar is a warning, not a loss";
}

}  // namespace
