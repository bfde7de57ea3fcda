// What a player sees at four moments, drawn by the software renderer, must
// match the pictures in tests/data/golden byte for byte: the start screen,
// a level in play with two context buttons up, a loss scene and the victory
// screen after a gift. After a deliberate change to how they look,
// regenerate them with STOWAWAY_REGEN_GOLDEN=1, look at them, and say why in
// the commit.
#include <cstdlib>
#include <filesystem>

#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "Level/UiManager.h"
#include "MainGame/DoorController.h"
#include "Models/UnlockingItem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "golden_picture.h"
#include "win_support.h"

namespace {

class LooksGoldenTest : public wintest::WinFixture {
 protected:
  void Compare(const std::string& name) {
    eng::PixelImage actual;
    ASSERT_TRUE(testsupport::DrawFrame(world(), actual));
    testsupport::ExpectGolden(actual, name);
  }
};

TEST_F(LooksGoldenTest, TheStartScreen) {
  Load("Start");
  Frames(3);
  ASSERT_EQ(scene(), "Level_1");
  Compare("look_start_screen");
}

TEST_F(LooksGoldenTest, ALevelInPlayWithTwoContextButtons) {
  GameConfig::playerData().unlockedGun = true;
  GameConfig::playerData().unlockedSkillClear = true;
  Load("Level_6");
  Frames(2);
  UiManager::instance->play();
  Frames(2);
  DoorController* door = nullptr;
  for (DoorController* d : world().FindObjectsOfType<DoorController>())
    if (d->canOpen && !door) door = d;
  ASSERT_TRUE(door);
  const eng::Vec3 at = door->transform().position();
  PlayerController::instance->transform().SetPosition(at + eng::Vec3{0.3f, 0, 0.3f});
  NpcController* crewmate = world().FindObjectsOfType<NpcController>().front();
  // Held beside the door: its walking would take it away.
  if (auto* agent = crewmate->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(false);
  crewmate->transform().SetPosition(at + eng::Vec3{0.6f, 0, -0.2f});
  Frames(6);
  Compare("look_play_two_buttons");
}

TEST_F(LooksGoldenTest, TheReportScene) {
  GameConfig::playerData().SetLevel(2);
  Load("ReportScene");
  Frames(10);
  // The stars drift from draws of their own that depend on what ran before: not in the picture.
  if (eng::GameObject* stars = world().Find("Stars")) stars->SetActive(false);
  Compare("look_report_scene");
}

TEST_F(LooksGoldenTest, TheVictoryScreenAfterAGift) {
  Use({.enableAds = false});
  StartLevel(0);
  GameConfig::playerData().unlockingItem->SetPercentage(80);
  Manager().win();
  Frames(2);
  ASSERT_TRUE(Click("Claim"));
  Frames(3);
  Compare("look_victory_after_gift");
}

}  // namespace
