// The impostor against the crew on small hand-made decks.
#include <gtest/gtest.h>

#include <cstdint>

#include "Config/GameConfig.h"
#include "Level/CamerController.h"
#include "Level/PlayerProgressController.h"
#include "MainGame/DoorController.h"
#include "MainGame/KeyController.h"
#include "MainGame/KeyCreator.h"
#include "Sound/SoundManager.h"
#include "Task/TaskManager.h"
#include "UI/InGame/InGameControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level_fixture.h"

using namespace gametest;

namespace {

// One room; the crewmate walks to task 0 and works there for a long time.
LevelFixture::Plan OneRoom() {
  // Each character is one metre of floor, with the middle of the map at the world origin: column
  // c, row r lies at x = c - 5, z = 3 - r. The P in column 7, row 3 is thus (2, 0, 0), and the two
  // V cells are (-4, 0, -2) and (4, 0, -2). Tests below use these coordinates as literals, so
  // moving a cell means changing them too. After the map come the task durations in seconds, then
  // each crewmate's order of task indices.
  return {{
              "###########",
              "#T.......T#",
              "#.........#",
              "#..C...P..#",
              "#.........#",
              "#V.......V#",
              "###########",
          },
          {100, 100},
          {{0}}};
}

// Base of the other fixtures in these tests, holding the steps shared by anything that has to
// click a world button or wait for the crew to reach its work.
class LevelPlay : public LevelFixture {
 protected:
  // Clicks through the input system at the button's place on screen, so the press takes the same
  // route as a player's tap. Layout is forced first because the centre is read from the rect,
  // which may not yet match where the button has moved. The click is only queued here: callers
  // must run frames before they look for its effect.
  void Press(const eng::Button& button) {
    eng::Canvas::ForceUpdateCanvases(world());
    input().InjectClick(button.GetComponent<eng::RectTransform>()->ScreenCenter());
  }
  // Plays until the crewmate stands at its first task point.
  void LetCrewSettle() { Seconds(3); }
};

// Checks the button against the distance on every frame of an approach, so a button that comes a
// frame early fails just as one that comes late.
TEST_F(LevelPlay, KillButtonShowsExactlyInsideAttackRangeAndOnlyInPlay) {
  LoadLevel(OneRoom());
  NpcController& npc = Crewmate(0);
  // At 0.8 m the impostor is well inside the range, so it is the state before play that keeps the
  // button away, not the distance.
  Impostor().transform().SetPosition(npc.transform().position() + eng::Vec3{0.8f, 0, 0});
  Frames(10);
  EXPECT_EQ(HeldButton(npc), nullptr) << "no kill button before play";
  Impostor().transform().SetPosition({2, 0, 0});
  StartPlay();
  LetCrewSettle();
  const float range = Impostor().attackDistance();
  bool seen = false;
  // Walks at 0.3 of the stick's full tilt, so the range is crossed in small steps. The direction
  // is worked out anew each frame, and the loop ends at the first sight of the button or after 600
  // frames, ten seconds.
  for (int frame = 0; frame < 600 && !seen; ++frame) {
    const eng::Vec3 d = npc.transform().position() - Impostor().transform().position();
    const float len = std::hypot(d.x, d.z);
    input().SetJoystickAxes(d.x / len * 0.3f, d.z / len * 0.3f);
    Frames(1);
    // Measured after the frame, from the positions the button was decided on or very near them;
    // the distance taken before the step would be one move out of date.
    const bool inside = DistanceTo(npc) < range;
    seen = HeldButton(npc) != nullptr;
    ASSERT_EQ(seen, inside) << "at distance " << DistanceTo(npc);
  }
  // Without this the test would also pass if the impostor never came into range, since "no button"
  // and "outside" agree on every frame.
  EXPECT_TRUE(seen);
}

// Starts just inside the range but more than a metre off, so the slide has a distance to cover
// before the stab.
TEST_F(LevelPlay, KnifeSlidesToWithinOneMetreThenStabs) {
  LoadLevel(OneRoom());
  StartPlay();
  LetCrewSettle();
  NpcController& npc = Crewmate(0);
  ASSERT_TRUE(WalkTo(npc.transform().position(), Impostor().attackDistance() - 0.1f));
  Frames(2);
  ASSERT_NE(HeldButton(npc), nullptr);
  const float before = DistanceTo(npc);
  EXPECT_GT(before, 1.0f);
  Press(*HeldButton(npc));
  float closest = before;
  // Only frames with a living crewmate count, so `closest` ends as the smallest gap seen before
  // the death and is not touched by what happens to the positions afterwards.
  ASSERT_TRUE(runner().RunUntil(
      [&] {
        if (!npc.isDead) closest = std::min(closest, DistanceTo(npc));
        return npc.isDead;
      },
      3));
  EXPECT_LE(closest, 1.0f) << "the knife closes in before it strikes";
  EXPECT_FALSE(Impostor().killing);
  EXPECT_EQ(CrewMateManager::instance->totalCrewmate, 0);
  ASSERT_TRUE(npc.dead);
  EXPECT_TRUE(npc.dead->activeSelf()) << "the body lies where it fell";
}

TEST_F(LevelPlay, GunFiresFromRangeWithoutMoving) {
  LoadLevel(OneRoom());
  StartPlay();
  // Set before the approach, because the button is expected at the gun's own distance, 0.2 m
  // inside it.
  Impostor().weaponType = WEAPON_TYPE::GUN;
  LetCrewSettle();
  NpcController& npc = Crewmate(0);
  ASSERT_TRUE(WalkTo(npc.transform().position(), Impostor().gunAttackDistance - 0.2f));
  Frames(2);
  ASSERT_NE(HeldButton(npc), nullptr);
  const eng::Vec3 from = Impostor().transform().position();
  Press(*HeldButton(npc));
  ASSERT_TRUE(runner().RunUntil([&] { return npc.isDead; }, 3));
  EXPECT_LT(Flat(Impostor().transform().position(), from), 0.05f);
  // The knife has to come within one metre; a kill from beyond 2.5 m shows that no slide took
  // place.
  EXPECT_GT(DistanceTo(npc), 2.5f);
}

// Adds a finished kill to the shared steps: each test starts with the impostor standing by a fresh
// body while play goes on.
class LevelClean : public LevelPlay {
 protected:
  // Two crewmates at opposite ends of the room: killing the first leaves the
  // second working, out of sight, so play goes on.
  void KillAndStandOver() {
    // Set before the level loads, so the profile already has the skill when the level's objects
    // start up.
    GameConfig::playerData().unlockedSkillClear = true;
    LevelFixture::Plan plan = OneRoom();
    // Rows 3 and 4 are replaced together: the impostor's cell moves down a row to make room for
    // the second crewmate, leaving a single P on the map.
    plan.map[3] = "#..C....C.#";
    plan.map[4] = "#....P....#";
    // The orders send the two to tasks at x = -4 and x = 4. That is 8 m apart, twice the 4 m a
    // crewmate sees in a normal level, so the death raises no alarm.
    plan.orders = {{0}, {1}};
    LoadLevel(plan);
    StartPlay();
    LetCrewSettle();
    NpcController& npc = Crewmate(0);
    ASSERT_TRUE(WalkTo(npc.transform().position(), 1.3f));
    Frames(2);
    ASSERT_NE(HeldButton(npc), nullptr);
    Press(*HeldButton(npc));
    ASSERT_TRUE(runner().RunUntil([&] { return npc.isDead; }, 3));
    Frames(3);
  }
};

TEST_F(LevelClean, CleaningABodyTakesTwoSeconds) {
  KillAndStandOver();
  NpcController& npc = Crewmate(0);
  ASSERT_NE(HeldButton(npc), nullptr) << "a clean button over the body";
  Press(*HeldButton(npc));
  Frames(1);
  EXPECT_TRUE(Impostor().cleaning);
  // With the frame above this is just over 1.5 s of sweeping, short of the full two seconds; the
  // body must be untouched until the end, not fade away in part.
  Seconds(1.5);
  EXPECT_FALSE(npc.isCleaned) << "still sweeping at 1.5 s";
  EXPECT_TRUE(npc.dead->activeSelf());
  Seconds(0.6);  // a few frames past 2 s, the short step to the body included
  EXPECT_TRUE(npc.isCleaned);
  EXPECT_FALSE(npc.dead->activeSelf());
}

TEST_F(LevelClean, JoystickInputCancelsTheCleanAndLeavesTheBody) {
  KillAndStandOver();
  NpcController& npc = Crewmate(0);
  ASSERT_NE(HeldButton(npc), nullptr);
  Press(*HeldButton(npc));
  Seconds(0.5);
  input().SetJoystickAxes(0.001f, 0);  // the smallest nudge counts
  Frames(2);
  // The stick goes back to rest so that the three seconds that follow would be long enough for a
  // clean to finish. Only a real cancel, not a pause while the stick is held, leaves the body
  // uncleaned.
  input().SetJoystickAxes(0, 0);
  Seconds(3);  // past the two seconds a whole clean takes
  EXPECT_FALSE(npc.isCleaned);
  EXPECT_TRUE(npc.dead->activeSelf());
  EXPECT_FALSE(Impostor().playerProgressController->progressBar) << "the bar goes with the clean";
}

// The wall in column 4 has the door as its only gap, and the crewmate's one task lies on the far
// side, so it cannot get there by another way.
TEST_F(LevelPlay, ClosedDoorHoldsTheCrewmateUntilOpened) {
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
  ASSERT_FALSE(door->isOpen());
  const float doorX = door->transform().position().x;
  Seconds(5);
  // Five seconds are ample to reach the door. The 0.4 m margin means the crewmate waits clear of
  // the doorway and does not stand in it.
  EXPECT_GT(npc.transform().position().x, doorX + 0.4f) << "held in front of the closed door";
  door->OpenDoor(true);
  // A full metre beyond the door, so that leaning into the opening does not count as passing
  // through.
  ASSERT_TRUE(runner().RunUntil([&] { return npc.transform().position().x < doorX - 1.0f; }, 8))
      << "walks on through the open door";
}

// Follows one trip by the impostor's layer: 11 while seen, 13 while hidden, then 11 again. The
// children are checked along with the root, as each object has a layer of its own, and a child
// left behind would stay visible or stay hidden.
TEST_F(LevelPlay, VentTravelHidesTheImpostorAndLandsExactlyAtTheOtherVent) {
  LoadLevel(OneRoom());
  StartPlay();
  ASSERT_TRUE(WalkTo({-4, 0, -2}, 0.2f));
  Frames(3);
  ASSERT_TRUE(Impostor().playerButtonController->button) << "the vent button over the impostor";
  const float height = Impostor().transform().position().y;
  Press(*Impostor().playerButtonController->button);
  // No frame has run since the press, so this records the layer before the trip has begun.
  EXPECT_EQ(Impostor().gameObject().layer(), 11) << "seen before the trip";
  ASSERT_TRUE(runner().RunUntil([&] { return Impostor().gameObject().layer() == 13; }, 2)) << "hidden in the vent";
  for (const eng::Transform* child : Impostor().transform().children()) {
    // Inactive children are passed over; the layer is only required of what is in use.
    if (child->gameObject().activeInHierarchy()) {
      EXPECT_EQ(child->gameObject().layer(), 13) << child->gameObject().name();
    }
  }
  eng::Collider* own = Impostor().GetComponent<eng::SphereCollider>();
  // As a trigger the collider overlaps others without pushing or being pushed, which lets the
  // impostor cross the room between the vents. It must be solid again on arrival.
  EXPECT_TRUE(own->isTrigger());
  ASSERT_TRUE(runner().RunUntil([&] { return !Impostor().movingToOtherVent; }, 5));
  const eng::Vec3 p = Impostor().transform().position();
  // Compared to float precision, not with a walking tolerance: the trip must end on the vent's own
  // x and z, and at the height the impostor had before it.
  EXPECT_FLOAT_EQ(p.x, 4);
  EXPECT_FLOAT_EQ(p.z, -2);
  EXPECT_FLOAT_EQ(p.y, height);
  EXPECT_EQ(Impostor().gameObject().layer(), 11);
  for (const eng::Transform* child : Impostor().transform().children()) {
    if (child->gameObject().activeInHierarchy()) {
      EXPECT_EQ(child->gameObject().layer(), 11) << child->gameObject().name();
    }
  }
  EXPECT_FALSE(own->isTrigger());
}

TEST_F(LevelPlay, KeyFillsTheCounterButNeverPastThree) {
  // From 2 the key raises the count to 3. From 3 the key is still taken off the floor, but the
  // count stays at 3.
  for (int held : {2, 3}) {
    // The profile outlives a level, so the second round would otherwise begin with what the first
    // one left. The keys are set after the reset, which would wipe them.
    GameConfig::ResetForTests();
    GameConfig::playerData().SetKeys(held);
    LoadLevel(OneRoom());
    StartPlay();
    eng::Ref<eng::GameObject> key = world().Instantiate("key", {0, 0, -1}, eng::Quat::Identity());
    ASSERT_TRUE(WalkTo({0, 0, -1}, 0.1f));
    Frames(3);
    EXPECT_FALSE(key) << "picked up at " << held;
    EXPECT_EQ(GameConfig::playerData().numberKeys, 3) << "starting from " << held;
  }
}

// Task 0 lasts 3 s and task 1 only 1 s: the second runs its own second, not
// what is left over from the first, nor the first's length again.
TEST_F(LevelPlay, ALaterTaskLastsItsOwnDuration) {
  // One crewmate does task 0 and then task 1, so the right total is 3 + 1 = 4 s. Running the first
  // length again would give about 6 s.
  LoadLevel({OneRoom().map, {3, 1}, {{0, 1}}});
  StartPlay();
  NpcController& npc = Crewmate(0);
  ASSERT_TRUE(runner().RunUntil([&] { return npc.nextTask() == 1; }, 15));
  // Time grows a frame at a time, so the sum may pass 3 s by up to 1/60 s; one and a half frames
  // allow for that and for rounding.
  EXPECT_NEAR(npc.totalTimeOnTask, 3.0f, 1.5f / 60) << "the first task took its 3 s";
  EXPECT_FALSE(npc.tasksEnded) << "the second task is still ahead";
  ASSERT_TRUE(runner().RunUntil([&] { return npc.tasksEnded; }, 15));
  // Time is added in whole frames: up to one frame more per task.
  EXPECT_GE(npc.totalTimeOnTask, 4.0f - 1e-3f);
  // Two tasks can each run over by one frame, 2/60 s together; the extra half frame is for
  // rounding. The index checked next stays on the last task and does not move past the end of the
  // order.
  EXPECT_LE(npc.totalTimeOnTask, 4.0f + 2.5f / 60);
  EXPECT_EQ(npc.nextTask(), 1);
}

// A crewmate's sight in a normal level reaches 4: a body 3.5 away is found,
// one 4.5 away (beyond the sight and the body's own 0.36 reach) is not.
TEST_F(LevelPlay, CrewmatesSeeBodiesWithinFour) {
  struct Case {
    float distance;
    bool found;
  };
  for (const Case c : {Case{3.5f, true}, Case{4.5f, false}}) {
    SCOPED_TRACE(c.distance);
    GameConfig::ResetForTests();
    LoadLevel({{
                   "###########",
                   "#T.......T#",
                   "#.........#",
                   "#.C.....C.#",
                   "#.........#",
                   "#V...P...V#",
                   "###########",
               },
               {100, 100},
               {{0}, {1}}});
    NpcController& watcher = Crewmate(0);
    NpcController& victim = Crewmate(1);
    ASSERT_TRUE(watcher.radar);
    EXPECT_FLOAT_EQ(watcher.radar->radius(), 4.0f);
    // The watcher starts at x = -3, so the victim is put at x = 0.5 or x = 1.5 in the same row,
    // with open floor between them. Only the distance differs between the two cases.
    victim.transform().SetPosition(watcher.transform().position() + eng::Vec3{c.distance, 0, 0});
    Frames(2);
    victim.performDead();
    Frames(10);
    EXPECT_EQ(watcher.detectedImposter(), c.found);
  }
}

// "Key Prize" is not a one-shot: two keys taken in the same step sound once,
// on the one voice of its source.
TEST_F(LevelPlay, KeyPickupPlaysKeyPrizeOnceAtATime) {
  LoadLevel(OneRoom());
  StartPlay();
  eng::AudioSource* source = nullptr;
  for (auto& entry : SoundManager::instance().gameSounds)
    if (entry.name == "Key Prize") source = entry.source.Get();
  ASSERT_NE(source, nullptr);
  ASSERT_FALSE(source->isPlaying());
  // Both keys lie on the same point, so the impostor reaches them together and the sound is asked
  // for twice at once.
  eng::Ref<eng::GameObject> first = world().Instantiate("key", {0, 0, -1}, eng::Quat::Identity());
  eng::Ref<eng::GameObject> second = world().Instantiate("key", {0, 0, -1}, eng::Quat::Identity());
  ASSERT_TRUE(WalkTo({0, 0, -1}, 0.1f));
  Frames(2);
  ASSERT_FALSE(first);
  ASSERT_FALSE(second);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->voiceCount(), 1) << "a one-shot would overlap itself";
}

// Both crewmates have task 0, so the survivor stands close to the victim when it falls and needs
// no walk to find the body.
TEST_F(LevelPlay, BodyFoundByACrewmateLeadsToTheEjectScene) {
  LoadLevel({{
                 "###########",
                 "#T.......T#",
                 "#.........#",
                 "#..C.C.P..#",
                 "#.........#",
                 "#V.......V#",
                 "###########",
             },
             {100, 100},
             {{0}, {0}}});
  StartPlay();
  LetCrewSettle();
  NpcController& victim = Crewmate(0);
  victim.performDead();
  ASSERT_TRUE(runner().RunUntil([&] { return Crewmate(1).detectedImposter(); }, 2));
  // The state changes at the moment of discovery, while the scene follows later: still the level
  // after 2.5 s, the next scene within the 1.5 s after that.
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::end);
  Seconds(2.5);
  EXPECT_EQ(scene(), "Level_1") << "three seconds pass first";
  ASSERT_TRUE(RunUntilScene("EjectScene", 1.5));
}

TEST_F(LevelPlay, FinishedTasksLeadToTheReportScene) {
  LoadLevel({OneRoom().map, {1, 1}, {{0}}});
  StartPlay();
  ASSERT_TRUE(runner().RunUntil([&] { return Crewmate(0).tasksEnded; }, 10));
  EXPECT_EQ(GameManager::instance->currentState, GameManager::GameState::play) << "play goes on meanwhile";
  ASSERT_TRUE(RunUntilScene("ReportScene", 3.5));
}

TEST_F(LevelPlay, PowerRetryDarkensTheShipAndShortensSight) {
  // Set before loading, since the sight radius and the light are checked with no frames of play in
  // between.
  GameConfig::powerRetryMode = true;
  LoadLevel(OneRoom());
  ASSERT_TRUE(Crewmate(0).radar);
  EXPECT_FLOAT_EQ(Crewmate(0).radar->radius(), 0.5f);
  EXPECT_NEAR(eng::RenderSystem::AmbientLight(world()).r, 55.0f / 255.0f, 1e-5f);
}

TEST_F(LevelPlay, HeadsUpDisplayCountsTheCrewAndNamesTheLevel) {
  LoadLevel({{
                 "###########",
                 "#T.......T#",
                 "#.........#",
                 "#..C.C.P..#",
                 "#.........#",
                 "#V.......V#",
                 "###########",
             },
             {100, 100},
             {{0}, {1}}});
  StartPlay();
  auto* hud = world().FindObjectOfType<InGameControl>();
  ASSERT_NE(hud, nullptr);
  Frames(1);
  EXPECT_EQ(hud->crewmateRemaining->text, "02");
  EXPECT_EQ(hud->levelInfoText->text, "Level 1");
  Crewmate(0).performDead();
  Frames(1);
  EXPECT_EQ(hud->crewmateRemaining->text, "01");
  // Called with no total at all: a plain division of 5 by 0 would give infinity, not an empty bar.
  EXPECT_EQ(InGameControl::TaskProgress(5, 0), 0.0f) << "a level without task time shows an empty bar";
}

TEST_F(LevelPlay, CameraGlidesHalfTheWayEachStepKeepingHeightAndOffset) {
  LoadLevel(OneRoom());
  StartPlay();
  CamerController& cam = *CamerController::instance;
  LetCrewSettle();  // a target standing still, so the glide has somewhere to end
  // The offset runs from camera to target, so the goal below is the new target's position minus
  // the offset. The height is then put back to the camera's own, because only x and z follow the
  // target.
  const eng::Vec3 offset = Impostor().transform().position() - cam.transform().position();
  const float height = cam.transform().position().y;
  NpcController& npc = Crewmate(0);
  cam.changeTarget(npc.transform());
  auto goal = [&] {
    eng::Vec3 g = npc.transform().position() - offset;
    g.y = height;
    return g;
  };
  const float before = eng::Distance(cam.transform().position(), goal());
  world().mutableTime().timeScale = 1;
  runner().Frame();  // one frame of 1/60 s holds at most one 0.02 s step
  const float after = eng::Distance(cam.transform().position(), goal());
  // A 1/60 s frame is shorter than a 0.02 s step, so the frame may hold one step or none. Either
  // the gap has halved, with 0.05 m spare for a target that shifts a little, or it has not
  // changed.
  EXPECT_TRUE(std::fabs(after - before * 0.5f) < 0.05f || std::fabs(after - before) < 1e-4f);
  Seconds(1);
  // One second holds about fifty steps. A gap of 6 m is under 0.05 m after seven halvings (6 / 128
  // is about 0.047), so the camera has long arrived.
  EXPECT_LT(eng::Distance(cam.transform().position(), goal()), 0.05f);
  EXPECT_FLOAT_EQ(cam.transform().position().y, height);
}

// The level's total task time is asked for every frame and kept between
// asks: it still follows the schedule of the profile's level.
TEST_F(LevelPlay, TotalTaskTimeFollowsTheScheduleOfTheProfilesLevel) {
  // The order visits task 1 twice and each visit counts: 2 + 4 + 4 = 10.
  LoadLevel({OneRoom().map, {2, 4}, {{0, 1, 1}}});
  StartPlay();
  Frames(3);
  ASSERT_TRUE(TaskManager::instance);
  EXPECT_FLOAT_EQ(TaskManager::instance->GetTotalTaskTime(), 10);
  const int level = GameConfig::playerData().level;
  // Writes the level directly while the same scene keeps running, so a kept total has to notice
  // the change by itself. Going back to the old level then shows that the 0 is not kept either.
  GameConfig::playerData().level = level + 5;  // a level without a schedule
  EXPECT_FLOAT_EQ(TaskManager::instance->GetTotalTaskTime(), 0);
  GameConfig::playerData().level = level;
  EXPECT_FLOAT_EQ(TaskManager::instance->GetTotalTaskTime(), 10);
}

}  // namespace

namespace {

// A seed whose first whole-number draw from 0 to 99 is `roll`.
std::uint64_t SeedRolling(int roll) {
  // Tries seeds in turn, reading the first draw of each. The search leaves the generator one draw
  // past the seed it found, so the caller must seed again with the result before the code under
  // test draws. If no seed fits, the test is marked as failed and runs on with seed 0.
  for (std::uint64_t seed = 1; seed < 100000; ++seed) {
    eng::Random::Seed(seed);
    if (eng::Random::Range(0, 100) == roll) return seed;
  }
  ADD_FAILURE() << "no seed rolls " << roll;
  return 0;
}

// One row of the table below: the configured rate, the roll to force, and whether a key must
// appear. The name becomes the end of the test's name, so it has to be unique and made of letters
// and digits.
struct KeyRollCase {
  const char* name;
  int rate;
  int roll;
  bool key;
};

class KeyRollTest : public LevelPlay, public ::testing::WithParamInterface<KeyRollCase> {};

}  // namespace

// The level rolls a whole number from 0 to 99 and holds a key when the roll is
// not above the rate: both ends of the roll, and a roll equal to the rate.
TEST_P(KeyRollTest, ALevelHoldsAKeyWhenTheRollIsNotAboveTheRate) {
  const KeyRollCase& c = GetParam();
  LoadLevel(OneRoom(), std::string(R"({"enableAds":false,"timeShowButton":0,"keyRateAppearance":)") +
                           std::to_string(c.rate) + "}");
  // Keys already in the level are counted first, so the check is on what this creator adds.
  const std::size_t before = world().FindObjectsOfType<KeyController>(true).size();
  eng::GameObject& creator = world().CreateObject("Keys");
  world().CreateObject("Spot", &creator.transform()).transform().SetPosition({2, 0, -1});
  auto& keys = creator.AddComponent<KeyCreator>();
  // Seeding comes last before Start, and Start is called by hand: any draw in between would use up
  // the chosen roll. The test also relies on the roll being the first draw Start makes; a draw
  // added ahead of it would break these cases.
  eng::Random::Seed(SeedRolling(c.roll));
  keys.Start();
  const auto after = world().FindObjectsOfType<KeyController>(true);
  ASSERT_EQ(after.size(), before + (c.key ? 1 : 0));
  if (c.key) {
    bool onSpot = false;
    for (const KeyController* k : after) onSpot |= (k->transform().position() - eng::Vec3{2, 0, -1}).Length() < 0.01f;
    EXPECT_TRUE(onSpot) << "on the creator's one spot";
  }
}

// With "not above", a rate of r lets r + 1 of the hundred rolls through: rate 0 still gives a key
// on roll 0, and 99 already gives one on every roll, as does 100.
INSTANTIATE_TEST_SUITE_P(Rolls, KeyRollTest,
                         ::testing::Values(KeyRollCase{"RateZeroRollZero", 0, 0, true},
                                           KeyRollCase{"RateZeroRollOne", 0, 1, false},
                                           KeyRollCase{"RollEqualToTheRate", 40, 40, true},
                                           KeyRollCase{"RollJustAboveTheRate", 40, 41, false},
                                           KeyRollCase{"RateNinetyNineRollNinetyNine", 99, 99, true},
                                           KeyRollCase{"RateHundredRollNinetyNine", 100, 99, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Every spot can hold the key, the first and the last among them.
TEST_F(LevelPlay, TheKeyCanLandOnEachSpotOfItsCreator) {
  // No roll exceeds 99, so at rate 100 every Start places a key and each seed tests the choice of
  // spot alone.
  LoadLevel(OneRoom(), R"({"enableAds":false,"timeShowButton":0,"keyRateAppearance":100})");
  eng::GameObject& creator = world().CreateObject("Keys");
  for (int i = 0; i < 3; ++i)
    world().CreateObject("Spot", &creator.transform()).transform().SetPosition({2.0f + i, 0, -1});
  auto& keys = creator.AddComponent<KeyCreator>();
  bool landed[3] = {false, false, false};
  // Two hundred seeds over three spots make it all but impossible to miss one by chance; an
  // off-by-one in the choice would leave the first or last spot empty throughout.
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    // Clears the keys of the previous round, so they do not pile up over two hundred calls to
    // Start.
    for (KeyController* k : world().FindObjectsOfType<KeyController>(true)) world().Destroy(k->gameObject());
    Frames(1);
    eng::Random::Seed(seed);
    keys.Start();
    for (const KeyController* k : world().FindObjectsOfType<KeyController>(true))
      for (int i = 0; i < 3; ++i)
        landed[i] |= (k->transform().position() - eng::Vec3{2.0f + i, 0, -1}).Length() < 0.01f;
  }
  EXPECT_TRUE(landed[0]) << "the first spot";
  EXPECT_TRUE(landed[1]);
  EXPECT_TRUE(landed[2]) << "the last spot";
}
