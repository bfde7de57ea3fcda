// The crew's forward obstacle ray is cast only where its answer can matter:
// near a door, or while a crewmate is not walking freely. Whenever it is left
// out, the ray would have hit no door, so the walk goes on exactly as a cast
// ray would have let it.
#include <gtest/gtest.h>

#include "MainGame/DoorController.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsSystem.h"
#include "level_fixture.h"

using namespace gametest;

namespace {

// Two rooms joined by an open door and a closed one; the crew walks back and
// forth between tasks on both sides, through the open doorway and up to the
// closed door.
LevelFixture::Plan TwoRooms() {
  return {{
              "#############",
              "#T....#....T#",
              "#.....O.....#",
              "#..C..#..C..#",
              "#.....D.....#",
              "#T....#..P.T#",
              "#############",
          },
          {0.2f, 0.2f, 0.2f, 0.2f},
          {{1, 0, 3, 2, 1, 0}, {2, 3, 0, 1, 2, 3}}};
}

class LevelDoorRay : public LevelFixture {
 protected:
  // The ray exactly as the walk step casts it.
  std::optional<eng::RaycastHit> ForwardRay(const NpcController& npc) {
    const eng::Transform& t = npc.transform();
    return eng::PhysicsSystem::Of(world())->Raycast(t.position() + t.up() * 0.5f, t.forward(),
                                                    npc.checkObstacleDistance);
  }
};

TEST_F(LevelDoorRay, LeftOutOnlyWhereItWouldHitNoDoor) {
  LoadLevel(TwoRooms());
  StartPlay();
  int leftOut = 0, cast = 0, doorHits = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    for (NpcController* npc : Crew()) {
      if (npc->isDead || npc->tasksEnded) continue;
      const auto hit = ForwardRay(*npc);
      const bool door = hit && hit->gameObject && hit->gameObject->CompareTag("Door");
      doorHits += door;
      if (npc->ObstacleRayMatters()) {
        ++cast;
        continue;
      }
      ++leftOut;
      ASSERT_FALSE(door) << "frame " << frame << ": a door ahead of a crewmate whose ray was left out";
      // What a ray that hits nothing leaves: the walk at full speed.
      const auto* agent = npc->GetComponent<eng::NavMeshAgent>();
      ASSERT_GT(agent->speed(), 0.0f);
      EXPECT_EQ(npc->GetComponent<eng::Animator>()->GetFloat("Speed"), 1.0f);
    }
  }
  // Both ways were taken, and the closed door was met.
  EXPECT_GT(leftOut, 100);
  EXPECT_GT(cast, 10);
  EXPECT_GT(doorHits, 0);
}

TEST_F(LevelDoorRay, ACrewmateStillStopsAtAClosedDoorAndWalksOnWhenItOpens) {
  LoadLevel({{
                 "#########",
                 "#T..#...#",
                 "#...#...#",
                 "#...D.C.#",
                 "#...#...#",
                 "#.P.#...#",
                 "#########",
             },
             {5},
             {{0}}});
  StartPlay();
  NpcController& npc = Crewmate(0);
  auto* door = world().FindObjectOfType<DoorController>();
  ASSERT_NE(door, nullptr);
  const float doorX = door->transform().position().x;
  const float fullSpeed = npc.GetComponent<eng::NavMeshAgent>()->speed();
  ASSERT_GT(fullSpeed, 0.0f);
  Seconds(5);
  // Held: speed 0, "Speed" -1, and it stands on the near side.
  EXPECT_EQ(npc.GetComponent<eng::NavMeshAgent>()->speed(), 0.0f);
  EXPECT_EQ(npc.GetComponent<eng::Animator>()->GetFloat("Speed"), -1.0f);
  EXPECT_GT(npc.transform().position().x, doorX + 0.4f);
  EXPECT_TRUE(npc.ObstacleRayMatters()) << "a held crewmate keeps looking";
  door->OpenDoor(true);
  ASSERT_TRUE(runner().RunUntil([&] { return npc.transform().position().x < doorX - 1.0f; }, 8));
  EXPECT_EQ(npc.GetComponent<eng::NavMeshAgent>()->speed(), fullSpeed) << "back to its own speed";
  EXPECT_EQ(npc.GetComponent<eng::Animator>()->GetFloat("Speed"), 1.0f);
}

}  // namespace
