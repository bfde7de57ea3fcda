// Cleaning is promised only once it opens (the skill popup of level 20):
// before, the POWERS card says when it opens and the arrow toward a body
// carries no mop; from then on, the card tells how to clean and the arrow
// carries the mop.
#include <gtest/gtest.h>

#include <string>

#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game_fixture.h"

namespace {

struct CleanCase {
  int level;          // profile level, from 0
  bool grantedSoFar;  // the skill popup was seen before
  bool unlocked;
  const char* cleanLine;
};

class CleaningLockedTest : public gametest::GameFixture, public ::testing::WithParamInterface<CleanCase> {};

TEST_P(CleaningLockedTest, ThePowersCardAndTheBodyArrowsFollowTheSkill) {
  UseSettings(R"({"enableAds":false})");
  PlayerData& p = GameConfig::playerData();
  p.unlockedGun = true;
  p.unlockedSkillClear = GetParam().grantedSoFar;
  p.SetLevel(GetParam().level);
  Load("Level_" + std::to_string(GetParam().level + 1));
  Frames(2);
  if (const eng::GameObject* popup = world().Find("UI/UnlockSkill"); popup && popup->activeInHierarchy()) {
    ASSERT_TRUE(Click("UI/UnlockSkill"));
    Frames(1);
  }
  ASSERT_TRUE(Click("PowersButton"));
  Frames(1);
  const eng::GameObject* list = world().Find("UI/PlayerPower/Card/List");
  ASSERT_TRUE(list && list->activeInHierarchy());
  const std::string text = list->GetComponent<eng::Text>()->text;
  EXPECT_NE(text.find(GetParam().cleanLine), std::string::npos) << text;
  EXPECT_EQ(text.find("CLEAN: hide a body") != std::string::npos, GetParam().unlocked) << text;
  ASSERT_TRUE(Click("PowersCloseButton"));

  // A body far out of sight: its arrow shows, with the mop only once cleaning is open.
  UiManager::instance->play();
  Frames(1);
  NpcController* victim = world().FindObjectsOfType<NpcController>().front();
  victim->performDead();
  Frames(1);
  ASSERT_TRUE(victim->dead);
  PlayerController::instance->transform().SetPosition(victim->dead->transform().position() + eng::Vec3{40, 0, 40});
  Frames(30);
  const eng::GameObject* arrow = world().Find("UI/InGame/CrewArrows/BodyArrow " + victim->dead->name());
  ASSERT_TRUE(arrow && arrow->activeInHierarchy()) << "the body is out of sight";
  EXPECT_EQ(arrow->transform().Find("Badge") != nullptr, GetParam().unlocked);
}

INSTANTIATE_TEST_SUITE_P(Levels, CleaningLockedTest,
                         ::testing::Values(CleanCase{0, false, false, "CLEAN: opens at level 20."},
                                           CleanCase{18, false, false, "CLEAN: opens at level 20."},
                                           CleanCase{19, false, true, "CLEAN: hide a body before it is found."},
                                           CleanCase{25, true, true, "CLEAN: hide a body before it is found."}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level + 1); });

}  // namespace
