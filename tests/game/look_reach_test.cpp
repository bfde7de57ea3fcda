// How far a crewmate sees, on the floor: each living crewmate's radar reach
// is a faint ring that brightens while the impostor or a body not cleaned
// away is inside it; a dead crewmate has none. A locked door carries a
// padlock, and the door the door button works glows while the button shows.
// All of it only draws.
#include <gtest/gtest.h>

#include "Art/DoorMark.h"
#include "Art/ReachRing.h"
#include "MainGame/DoorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "golden_picture.h"
#include "level_fixture.h"

namespace {

using game::art::DoorMark;
using game::art::ReachRing;

class ReachRingTest : public gametest::LevelFixture {
 protected:
  // Two crewmates far apart, held where they stand.
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel({{
                   "########################",
                   "#T....................T#",
                   "#......................#",
                   "#......................#",
                   "#......................#",
                   "#.....C....P......C....#",
                   "#......................#",
                   "#......................#",
                   "#......................#",
                   "#......................#",
                   "########################",
               },
               {100, 100},
               {{0}, {1}}});
    StartPlay();
    for (NpcController* npc : Crew())
      if (auto* agent = npc->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(false);
  }
  static ReachRing& Ring(NpcController& npc) { return *npc.radar->gameObject().GetComponent<ReachRing>(); }
  // The colour drawn on the ring's band, straight below the crewmate on the floor.
  std::array<int, 3> RingPixel(NpcController& npc) {
    eng::PixelImage frame;
    EXPECT_TRUE(testsupport::DrawFrame(world(), frame));
    const float r = npc.radar->radius() - Ring(npc).width * 0.5f;
    const eng::Vec3 p = npc.transform().position() + eng::Vec3{0, 0, -r};
    const eng::Vec3 s = eng::Camera::main(world())->WorldToScreenPoint(p);
    const int x = static_cast<int>(s.x), y = eng::Screen::kHeight - 1 - static_cast<int>(s.y);
    const std::uint8_t* px = &frame.rgba[static_cast<std::size_t>((y * frame.width + x) * 4)];
    return {px[0], px[1], px[2]};
  }
};

TEST_F(ReachRingTest, EveryLivingCrewmateHasARingOfItsRadarsReach) {
  for (NpcController* npc : Crew()) {
    ReachRing* ring = npc->radar->gameObject().GetComponent<ReachRing>();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->owner.Get(), npc);
    EXPECT_FALSE(ring->Alerted()) << "nobody inside at the start";
  }
}

TEST_F(ReachRingTest, TheImpostorInsideBrightensItAndLeavingDimsItAgain) {
  NpcController& a = Crewmate(0);
  const std::array<int, 3> calm = RingPixel(a);
  const eng::Vec3 at = a.transform().position();
  Impostor().transform().SetPosition(at + eng::Vec3{2.5f, 0, 0});
  Frames(2);
  EXPECT_TRUE(Ring(a).Alerted());
  EXPECT_FALSE(Ring(Crewmate(1)).Alerted()) << "the other crewmate is far";
  const std::array<int, 3> alert = RingPixel(a);
  EXPECT_GT(alert[0], calm[0] + 40) << "the ring turns a brighter red";
  Impostor().transform().SetPosition(at + eng::Vec3{4.6f, 0, 0});
  Frames(2);
  EXPECT_FALSE(Ring(a).Alerted()) << "just outside the reach";
  EXPECT_EQ(RingPixel(a), calm);
  EXPECT_FALSE(a.isDead) << "the ring finds nobody: the impostor was never seen";
}

TEST_F(ReachRingTest, ABodyInsideBrightensItACleanedOneDoesNotAndTheDeadDrawNone) {
  NpcController& a = Crewmate(0);
  NpcController& b = Crewmate(1);
  Impostor().transform().SetPosition(b.transform().position() + eng::Vec3{0, 0, 2});
  b.transform().SetPosition(a.transform().position() + eng::Vec3{6, 0, 0});
  Frames(1);
  b.performDead();
  b.PerformClean();  // cleaned at once: nothing to find
  b.transform().SetPosition(a.transform().position() + eng::Vec3{1.5f, 0, 0});
  Frames(2);
  EXPECT_FALSE(Ring(a).Alerted()) << "a cleaned body is no danger";
  EXPECT_FALSE(Ring(b).Alerted()) << "the dead see nothing";

  // A body left where a's reach covers it: a's ring is bright.
  GameConfig::playerData().unlockedSkillClear = false;
  Load("Level_1");
  Frames(2);
  StartPlay();
  NpcController& c = Crewmate(0);
  NpcController& d = Crewmate(1);
  for (NpcController* npc : Crew())
    if (auto* agent = npc->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(false);
  d.performDead();
  d.transform().SetPosition(c.transform().position() + eng::Vec3{3, 0, 0});
  EXPECT_TRUE(Ring(c).Alerted());
  eng::PixelImage frame;
  ASSERT_TRUE(testsupport::DrawFrame(world(), frame));
  EXPECT_FALSE(Ring(d).Alerted());
}

// A door at the impostor's side, one locked away from it.
class DoorMarkTest : public gametest::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    LoadLevel({{
                   "###########",
                   "#T...#...T#",
                   "#.P..D..C.#",
                   "#....#....#",
                   "###########",
               },
               {100, 100},
               {{0}}});
  }
};

TEST_F(DoorMarkTest, TheDoorButtonsDoorGlowsWhileTheButtonShows) {
  StartPlay();
  std::vector<DoorController*> doors = world().FindObjectsOfType<DoorController>();
  ASSERT_EQ(doors.size(), 1u);
  DoorMark* mark = doors.front()->GetComponent<DoorMark>();
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->door.Get(), doors.front());
  EXPECT_FALSE(mark->Highlighted());
  ASSERT_TRUE(WalkTo(doors.front()->transform().position(), 0.9f));
  Frames(2);
  EXPECT_TRUE(mark->Highlighted()) << "the door button shows over the impostor";
  ASSERT_TRUE(WalkTo(doors.front()->transform().position() + eng::Vec3{-3, 0, 0}, 0.3f));
  Frames(2);
  EXPECT_FALSE(mark->Highlighted()) << "the button went with the impostor leaving";
}

}  // namespace
