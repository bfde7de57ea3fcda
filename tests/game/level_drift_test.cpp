// While the impostor ignores the stick (attacking, after the last kill, after
// the level is lost) its body stands still instead of sliding on at the
// speed of its last step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level_fixture.h"

using namespace gametest;

namespace {

class Drift : public LevelFixture {
 protected:
  eng::Button* ShownButton(const NpcController& npc) {
    eng::Button* b = HeldButton(npc);
    return b && b->gameObject().activeInHierarchy() ? b : nullptr;
  }
  void Press(const eng::Button& button) {
    eng::Canvas::ForceUpdateCanvases(world());
    input().InjectClick(button.GetComponent<eng::RectTransform>()->ScreenCenter());
  }
  // Walks along the room with the stick held until the kill button over
  // `npc` shows, then presses it without letting go of the stick.
  void ShootWhileWalking(NpcController& npc) {
    input().SetJoystickAxes(-1, 0);
    ASSERT_TRUE(runner().RunUntil([&] { return ShownButton(npc) != nullptr; }, 3)) << "in gun range";
    Press(*ShownButton(npc));
    Frames(1);
  }
};

// A long room: the impostor walks left toward a crewmate at the far end.
LevelFixture::Plan LongRoom(int crew) {
  LevelFixture::Plan plan{{
                              "###################",
                              "#T...............T#",
                              "#.................#",
                              "#.C.............P.#",
                              "#.................#",
                              "#................C#",
                              "###################",
                          },
                          {100, 100},
                          {{0}, {1}}};
  if (crew == 1) {
    plan.map[5] = "#.................#";
    plan.orders = {{0}};
  }
  return plan;
}

TEST_F(Drift, GunAttackMadeWhileWalkingStopsTheBody) {
  LoadLevel(LongRoom(2));
  StartPlay();
  Impostor().weaponType = WEAPON_TYPE::GUN;
  Seconds(1);
  NpcController* target = nullptr;
  for (NpcController* npc : Crew())
    if (npc->transform().position().x < 0) target = npc;
  ASSERT_NE(target, nullptr);
  ShootWhileWalking(*target);
  ASSERT_TRUE(Impostor().killing);
  const eng::Vec3 at = Impostor().transform().position();
  ASSERT_TRUE(runner().RunUntil([&] { return target->isDead; }, 2));
  EXPECT_LT(Flat(Impostor().transform().position(), at), 0.1f) << "slid during the shot";
  input().SetJoystickAxes(0, 0);
}

TEST_F(Drift, StickHeldAfterTheLastKillMovesNothing) {
  LoadLevel(LongRoom(1));
  StartPlay();
  Impostor().weaponType = WEAPON_TYPE::GUN;
  Seconds(1);
  NpcController& last = Crewmate(0);
  ShootWhileWalking(last);
  ASSERT_TRUE(runner().RunUntil([&] { return last.isDead; }, 2));
  ASSERT_TRUE(Impostor().killedAllCrewmate());
  const eng::Vec3 at = Impostor().transform().position();
  Seconds(2.5);  // the win comes three seconds after the last death
  EXPECT_LT(Flat(Impostor().transform().position(), at), 0.01f) << "slid after the last kill";
}

TEST_F(Drift, WalkingWhenTheLevelIsLostStopsTheBody) {
  LoadLevel(LongRoom(2));
  StartPlay();
  Seconds(1);
  input().SetJoystickAxes(-1, 0);
  Seconds(0.2);
  ASSERT_GT(std::fabs(Impostor().GetComponent<eng::Rigidbody>()->velocity().x), 1.0f) << "walking";
  GameManager::instance->endGame();  // what a crewmate finding a body does
  Frames(3);
  const eng::Vec3 at = Impostor().transform().position();
  Seconds(1);
  EXPECT_LT(Flat(Impostor().transform().position(), at), 0.01f) << "slid after the level was lost";
  input().SetJoystickAxes(0, 0);
}

}  // namespace
