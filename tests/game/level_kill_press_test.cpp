// A second kill press while the first attack runs: it waits for the hand's
// stroke or is refused, and never leaves the impostor frozen mid-attack.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Level/HandController.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level_fixture.h"

using namespace gametest;

namespace {

// Two crewmates working either side of the impostor, both within gun range
// but too far apart to see each other's body; a third works far off so the
// level goes on after the two kills.
LevelFixture::Plan TwoInRange() {
  return {{
              "###############",
              "#.............#",
              "#.T.....T.....#",
              "#.C..P..C.....#",
              "#.............#",
              "#...........TC#",
              "###############",
          },
          {100, 100, 100},
          {{0}, {1}, {2}}};
}

// The knife's two crewmates stand close: only the short sight of a power
// retry keeps the survivor from seeing the first body.
LevelFixture::Plan TwoInKnifeReach() {
  return {{
              "###############",
              "#.............#",
              "#....T.T......#",
              "#....CPC......#",
              "#.............#",
              "#...........TC#",
              "###############",
          },
          {100, 100, 100},
          {{0}, {1}, {2}}};
}

struct GapCase {
  int frames;  // between the first press and the second
  WEAPON_TYPE weapon = WEAPON_TYPE::GUN;
};
void PrintTo(const GapCase& c, std::ostream* os) {
  *os << c.frames << " frames, " << (c.weapon == WEAPON_TYPE::GUN ? "gun" : "knife");
}

class KillPress : public LevelFixture, public ::testing::WithParamInterface<GapCase> {
 protected:
  eng::Button* ShownButton(const NpcController& npc) {
    eng::Button* b = HeldButton(npc);
    return b && b->gameObject().activeInHierarchy() ? b : nullptr;
  }
  void Press(const eng::Button& button) {
    eng::Canvas::ForceUpdateCanvases(world());
    input().InjectClick(button.GetComponent<eng::RectTransform>()->ScreenCenter());
  }
  // The two crewmates by the impostor, nearest first.
  std::pair<NpcController*, NpcController*> Victims() {
    std::vector<NpcController*> near;
    for (NpcController* npc : Crew())
      if (DistanceTo(*npc) < Impostor().attackDistance()) near.push_back(npc);
    if (near.size() != 2) return {nullptr, nullptr};
    return {near[0], near[1]};
  }
};

TEST_P(KillPress, SecondPressDuringTheFirstKillNeverFreezesTheImpostor) {
  const bool knife = GetParam().weapon == WEAPON_TYPE::KNIFE;
  GameConfig::powerRetryMode = knife;
  LoadLevel(knife ? TwoInKnifeReach() : TwoInRange());
  StartPlay();
  Impostor().weaponType = GetParam().weapon;
  Seconds(2);                      // the crew settles at its consoles
  const auto victims = Victims();  // plain names: clang 14 lambdas cannot capture structured bindings
  NpcController* first = victims.first;
  NpcController* second = victims.second;
  ASSERT_TRUE(first && second) << "two crewmates in reach";
  ASSERT_TRUE(runner().RunUntil([&] { return ShownButton(*first) && ShownButton(*second); }, 1));

  Press(*ShownButton(*first));
  Frames(GetParam().frames);
  ASSERT_NE(ShownButton(*second), nullptr);
  const bool attackUnderWay = Impostor().killing;
  Press(*ShownButton(*second));

  ASSERT_TRUE(runner().RunUntil([&] { return first->isDead; }, 2)) << "the first hit lands";
  if (attackUnderWay) {
    // Pressed before the first hit: refused, and the button stays for a new press.
    Seconds(1);
    EXPECT_FALSE(second->isDead);
    ASSERT_NE(ShownButton(*second), nullptr);
    Press(*ShownButton(*second));
  }
  ASSERT_TRUE(runner().RunUntil([&] { return second->isDead; }, 2)) << "the second hit lands";
  Seconds(0.5);
  EXPECT_FALSE(Impostor().killing);
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::play);
  EXPECT_EQ(CrewMateManager::instance->totalCrewmate, 1);
  ASSERT_TRUE(HandController::instance);
  EXPECT_FALSE(HandController::instance->gameObject().activeSelf()) << "the hand goes away after its last stroke";

  const eng::Vec3 before = Impostor().transform().position();
  input().SetJoystickAxes(0, 1);
  Seconds(0.3);
  input().SetJoystickAxes(0, 0);
  EXPECT_GT(Flat(Impostor().transform().position(), before), 0.5f) << "the stick moves the impostor again";
}

// The stroke's hit comes about seven frames after the press and its end
// about eighteen: gaps before, across and after the hit.
INSTANTIATE_TEST_SUITE_P(Gaps, KillPress,
                         ::testing::Values(GapCase{2}, GapCase{5}, GapCase{8}, GapCase{10}, GapCase{12}, GapCase{14},
                                           GapCase{16}, GapCase{18}, GapCase{24}, GapCase{4, WEAPON_TYPE::KNIFE},
                                           GapCase{12, WEAPON_TYPE::KNIFE}, GapCase{16, WEAPON_TYPE::KNIFE}),
                         [](const auto& gap) {
                           return (gap.param.weapon == WEAPON_TYPE::GUN ? "GunFrames" : "KnifeFrames") +
                                  std::to_string(gap.param.frames);
                         });

// Hiding the hand while an attack is under way would rewind its animator and
// lose the stroke; the hand stays until the stroke ends.
TEST_F(KillPress, HidingTheHandDuringAnAttackIsRefused) {
  LoadLevel(TwoInRange());
  StartPlay();
  Impostor().weaponType = WEAPON_TYPE::GUN;
  Seconds(2);
  const auto victims = Victims();  // plain names: clang 14 lambdas cannot capture structured bindings
  NpcController* first = victims.first;
  NpcController* second = victims.second;
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(runner().RunUntil([&] { return ShownButton(*first) != nullptr; }, 1));
  Press(*ShownButton(*first));
  ASSERT_TRUE(runner().RunUntil([&] { return HandController::instance->attackRunning(); }, 0.5));
  HandController::instance->SetVisible(false);
  EXPECT_TRUE(HandController::instance->gameObject().activeSelf());
  ASSERT_TRUE(runner().RunUntil([&] { return first->isDead; }, 2));
  ASSERT_TRUE(runner().RunUntil([&] { return !HandController::instance->gameObject().activeSelf(); }, 1));
  EXPECT_FALSE(Impostor().killing);
}

}  // namespace
