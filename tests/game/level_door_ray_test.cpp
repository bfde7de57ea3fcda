// The crew's forward obstacle ray is cast only where its answer can matter:
// near a door, or while a crewmate is not walking freely. Whenever it is left
// out, the ray would have hit no door, so the walk goes on exactly as a cast
// ray would have let it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MainGame/DoorController.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/ParticleSystem.h"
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

// Whether the ray matters, worked out afresh from every door panel's
// footprint as the physics holds it now.
bool RayMattersAfresh(const NpcController& npc, float fullSpeed) {
  const auto* agent = npc.GetComponent<eng::NavMeshAgent>();
  const auto* anim = npc.GetComponent<eng::Animator>();
  const bool walkingFreely =
      agent->speed() == fullSpeed && (!npc.smokeTrail || npc.smokeTrail->isEmitting()) && anim->GetFloat("Speed") == 1;
  if (!walkingFreely) return true;
  const eng::Transform& t = npc.transform();
  const eng::Vec3 origin = t.position() + t.up() * 0.5f;
  const eng::Vec2 dir = eng::Vec2{t.forward().x, t.forward().z}.Normalized();
  const eng::Vec2 from{origin.x, origin.z};
  const eng::Vec2 to = from + dir * npc.checkObstacleDistance;
  const eng::Vec2 lower{std::min(from.x, to.x) - 0.01f, std::min(from.y, to.y) - 0.01f};
  const eng::Vec2 upper{std::max(from.x, to.x) + 0.01f, std::max(from.y, to.y) + 0.01f};
  for (eng::GameObject* door : npc.world().FindGameObjectsWithTag("Door"))
    for (const auto& c : door->components())
      if (const auto* collider = dynamic_cast<const eng::Collider*>(c.get()))
        if (const auto box = collider->footprintBounds())
          if (box->lower.x <= upper.x && lower.x <= box->upper.x && box->lower.y <= upper.y && lower.y <= box->upper.y)
            return true;
  return false;
}

// The doors' footprints are kept between changes of the static colliders:
// doors sliding open and shut and a panel taken out of play and put back
// must each be seen at once.
TEST_F(LevelDoorRay, TheKeptDoorFootprintsFollowDoorsOpeningClosingAndLeaving) {
  LoadLevel(TwoRooms());
  StartPlay();
  std::vector<DoorController*> doors = world().FindObjectsOfType<DoorController>();
  ASSERT_EQ(doors.size(), 2u);
  eng::GameObject* panel = world().FindGameObjectsWithTag("Door").front();
  const float fullSpeed = Crewmate(0).GetComponent<eng::NavMeshAgent>()->speed();
  int doorNear = 0, doorFar = 0;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    if (frame % 150 == 0)
      for (DoorController* d : doors) {
        if (d->isOpen()) {
          d->CloseDoor(false);
        } else {
          d->OpenDoor(false);
        }
      }
    if (frame % 400 == 200) panel->GetComponent<eng::Collider>()->SetEnabled(false);
    if (frame % 400 == 300) panel->GetComponent<eng::Collider>()->SetEnabled(true);
    Frames(1);
    for (NpcController* npc : Crew()) {
      if (npc->isDead || npc->tasksEnded) continue;
      const bool expected = RayMattersAfresh(*npc, fullSpeed);
      ASSERT_EQ(npc->ObstacleRayMatters(), expected) << "frame " << frame;
      (expected ? doorNear : doorFar)++;
    }
  }
  EXPECT_GT(doorNear, 50);
  EXPECT_GT(doorFar, 50);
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
