// The bonus game's play: its length, the wait for the first move, the
// timer, the impostor's slide, the slash counting and the throwers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MiniGame/CrewmateMiniGame.h"
#include "MiniGame/FruitCatcher.h"
#include "MiniGame/FruitController.h"
#include "engine/physics/PhysicsSystem.h"
#include "minigame_support.h"

namespace gametest {
namespace {

using GameState = MiniGameManager::GameState;

// One row of the table: the profile level, the bonusLevelMultiplier setting, and the length in
// seconds they must give.
struct LengthCase {
  int level;
  int multiplier;
  float seconds;
};

// The rows fit 18 + 2 * ((level + 1) / multiplier) with integer division. Level 8 with multiplier
// 5 gives 9 / 5 = 1 period, so 20 s, while level 9 gives 10 / 5 = 2, so 22 s. The levels on both
// sides of a step (3 and 4, 8 and 9) catch an off-by-one, and a zero multiplier must give the base
// 18 instead of a division by zero.
TEST(MiniGameLength, GrowsEveryBonusPeriodAndIgnoresAZeroMultiplier) {
  const LengthCase cases[] = {
      {0, 5, 18},  {3, 5, 18}, {4, 5, 20},  {8, 5, 20}, {9, 5, 22}, {13, 5, 22},
      {29, 5, 30}, {0, 0, 18}, {29, 0, 18}, {5, 3, 22}, {0, 1, 20}, {2, 1, 24},
  };
  for (const LengthCase& c : cases)
    EXPECT_FLOAT_EQ(MiniGameManager::GameLength(c.level, c.multiplier), c.seconds)
        << "level " << c.level << ", multiplier " << c.multiplier;
}

TEST_F(MiniGameFixture, LengthComesFromTheProfileLevelAndTheSettings) {
  LoadMiniGame(9);  // shipped multiplier 5
  EXPECT_FLOAT_EQ(manager().bonusTime, 22);
}

TEST_F(MiniGameFixture, ZeroMultiplierInTheSettingsGivesTheBaseLength) {
  UseSettings(R"({"bonusLevelMultiplier": 0})");
  // With the shipped multiplier this level would give 18 + 2 * (28 / 5) = 28 s, so a result of 18
  // proves the setting was read.
  LoadMiniGame(27);
  EXPECT_FLOAT_EQ(manager().bonusTime, 18);
}

TEST_F(MiniGameFixture, StickAtRestKeepsTheGameWaiting) {
  LoadMiniGame();
  // The second loop matches throwers to these positions by index, so it relies on the world
  // listing them in the same order both times.
  std::vector<float> throwerX;
  for (auto* t : world().FindObjectsOfType<CrewmateMiniGame>()) throwerX.push_back(t->transform().position().x);
  // An explicit zero is sent, so the test covers a stick that reports its rest position and not
  // just the absence of input.
  Run("joystick 0 0");
  Seconds(4);
  EXPECT_EQ(manager().gameState, GameState::WAIT);
  EXPECT_FALSE(player().gameStart);
  EXPECT_FLOAT_EQ(manager().bonusTime, 18);
  EXPECT_EQ(LiveFruits(), 0);
  std::size_t i = 0;
  for (auto* t : world().FindObjectsOfType<CrewmateMiniGame>())
    EXPECT_FLOAT_EQ(t->transform().position().x, throwerX[i++]);
}

// Stick values map to an offset from the starting x at 1.35 units per full deflection: 0.5 gives
// +0.675 and -1 gives -1.35. The second offset is again taken from the centre, not from where the
// first one left the impostor.
TEST_F(MiniGameFixture, FirstMoveStartsOnceAndTheStickIsAPosition) {
  LoadMiniGame();
  int starts = 0;
  manager().OnGameStart.Add([&] { ++starts; });
  const float centre = player().transform().position().x;
  const float depth = player().transform().position().z;

  Run("joystick 0.5 0.9");  // the vertical axis plays no part
  Frames(3);
  EXPECT_EQ(manager().gameState, GameState::START);
  EXPECT_TRUE(player().gameStart);
  EXPECT_NEAR(player().transform().position().x, centre + 0.675f, 1e-4f);
  EXPECT_FLOAT_EQ(player().transform().position().z, depth);

  Run("joystick -1 0");
  Frames(3);
  EXPECT_NEAR(player().transform().position().x, centre - 1.35f, 1e-4f);
  // A zero must be ignored and not mapped like other values, or letting go would pull the impostor
  // back to the centre.
  Run("joystick 0 0");  // released: it stays where it was
  Frames(3);
  EXPECT_NEAR(player().transform().position().x, centre - 1.35f, 1e-4f);
  // A new push after a release could look like a first move; it must not raise OnGameStart again.
  Run("joystick 0.2 0");
  Frames(3);
  EXPECT_EQ(starts, 1);
  EXPECT_LT(manager().bonusTime, 18);
}

TEST_F(MiniGameFixture, TimerStopsAtExactlyZeroAndEndsOnce) {
  LoadMiniGame();
  int ends = 0;
  manager().OnGameEnd.Add([&] { ++ends; });
  StartPlaying();
  float lowest = manager().bonusTime;
  // The condition returns false on purpose, so the run lasts the full 20 s. That is about 2 s
  // beyond the 18 s game, enough for a second end event or a negative timer to show up.
  runner().RunUntil(
      [&] {
        lowest = std::min(lowest, manager().bonusTime);
        return false;
      },
      20);
  // Exact equality is wanted here: the last step has to be clamped to zero, since a frame rarely
  // lands on it by itself.
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(manager().bonusTime, 0.0f);
  EXPECT_EQ(manager().gameState, GameState::END);
  EXPECT_EQ(ends, 1);
  // The stick no longer moves the impostor.
  const float x = player().transform().position().x;
  // If still obeyed, this would put the impostor 1.08 units left of the centre, far from its
  // present place on the right.
  Run("joystick -0.8 0");
  Frames(3);
  EXPECT_FLOAT_EQ(player().transform().position().x, x);
}

// The target is fixed when the fruit touches the impostor, and TargetDie works on that stored
// target. A stab already under way when the time runs out therefore still pays.
TEST_F(MiniGameFixture, HitAfterTheEndStillCountsAFruitTouchedBefore) {
  LoadMiniGame();
  StartPlaying();
  eng::GameObject& fruit = PlaceFruit({1.5f, 0, 0.5f});
  Touch(fruit);
  manager().EndGame();
  player().TargetDie();
  EXPECT_EQ(manager().numberFruits, 1);
  EXPECT_TRUE(fruit.destroying());
  // The same hit reported twice in one frame counts the fruit once.
  player().TargetDie();
  EXPECT_EQ(manager().numberFruits, 1);
}

// The same calls as in the test before, but with EndGame ahead of the touch: once the game is over
// a touch no longer sets a target, so the hit finds none.
TEST_F(MiniGameFixture, FruitTouchedAfterTheEndIsNotAttacked) {
  LoadMiniGame();
  StartPlaying();
  manager().EndGame();
  eng::GameObject& fruit = PlaceFruit({1.5f, 0, 0.5f});
  Touch(fruit);
  player().TargetDie();
  EXPECT_EQ(manager().numberFruits, 0);
  EXPECT_FALSE(fruit.destroying());
}

TEST_F(MiniGameFixture, HitAfterTheFruitIsGoneCountsNothing) {
  LoadMiniGame();
  StartPlaying();
  eng::GameObject& fruit = PlaceFruit({1.5f, 0, 0.5f});
  // The plain reference dangles once the fruit is removed; the Ref turns false instead and can be
  // tested.
  eng::Ref<eng::GameObject> ref(fruit);
  Touch(fruit);
  world().Destroy(fruit);
  // Destroy only marks the object, and a frame has to pass before it is really gone.
  Frames(1);
  ASSERT_FALSE(ref);
  player().TargetDie();
  EXPECT_EQ(manager().numberFruits, 0);
}

// There is a single target, and the latest touch wins. One hit then destroys the second fruit and
// leaves the first alone.
TEST_F(MiniGameFixture, SecondFruitReplacesTheTarget) {
  LoadMiniGame();
  StartPlaying();
  eng::GameObject& first = PlaceFruit({1.5f, 0, 0.5f});
  eng::GameObject& second = PlaceFruit({-1.5f, 0, 0.5f}, "Fruit/Banana");
  Touch(first);
  Touch(second);
  player().TargetDie();
  EXPECT_EQ(manager().numberFruits, 1);
  EXPECT_TRUE(second.destroying());
  EXPECT_FALSE(first.destroying());
}

// The whole chain: the fruit flies into the impostor, the hand stabs, its
// animation lands the hit, the fruit bursts and is counted.
TEST_F(MiniGameFixture, FruitThatReachesTheImpostorIsSlashedByTheHand) {
  LoadMiniGame();
  // The smallest push that starts the game: it shifts the impostor by about 0.001 units, so it
  // stays in the middle.
  StartPlaying(0.001f);
  StopThrowers();
  const eng::Vec3 me = player().transform().position();
  eng::GameObject& fruit = PlaceFruit(me + eng::Vec3{0, 0.1f, 1.5f});
  eng::Ref<eng::GameObject> ref(fruit);
  // Fruits in the air are solid, as the thrower test below checks, so a placed one is switched to
  // match before it flies.
  for (const auto& c : fruit.components())
    if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) collider->SetIsTrigger(false);
  Seconds(1.2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(manager().numberFruits, 1);
  EXPECT_NE(world().Find("Apple Slash"), nullptr);
  // The burst appeared somewhere within the first 1.2 s, so waiting another 5 s covers its whole
  // life.
  Seconds(5);
  EXPECT_EQ(world().Find("Apple Slash"), nullptr);  // the burst goes after 5 s
}

TEST_F(MiniGameFixture, MissedFruitsEndInTheCatcher) {
  LoadMiniGame();
  // Full left puts the impostor 1.35 units from the centre, while the fruit comes down at x = 1.6.
  StartPlaying(-1);  // far left, out of the fruit's way
  StopThrowers();
  eng::GameObject& fruit = PlaceFruit({1.6f, 0.1f, 1.0f}, "Fruit/Orange");
  eng::Ref<eng::GameObject> ref(fruit);
  for (const auto& c : fruit.components())
    if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) collider->SetIsTrigger(false);
  Seconds(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(manager().numberFruits, 0);
  ASSERT_NE(world().FindObjectOfType<FruitCatcher>(), nullptr);
  EXPECT_EQ(world().FindObjectOfType<FruitCatcher>()->caught, 1);
}

TEST_F(MiniGameFixture, ThrowersWalkBetweenTheWallsAndFruitsNeverPileUp) {
  LoadMiniGame(20);  // 26 s
  StartPlaying(-1);
  // What one thrower did over the run. The extremes start far outside the scene so that the first
  // sample replaces both, and a lastDx of 0 means no direction is known yet.
  struct Track {
    float minX = 1e9f, maxX = -1e9f;
    bool turned = false;
    float lastX = 0, lastDx = 0;
  };
  std::vector<CrewmateMiniGame*> throwers = world().FindObjectsOfType<CrewmateMiniGame>();
  ASSERT_FALSE(throwers.empty());
  std::vector<Track> tracks(throwers.size());
  // Seeded with the real position; starting from 0 would make the first difference a false step.
  for (std::size_t i = 0; i < throwers.size(); ++i) tracks[i].lastX = throwers[i]->transform().position().x;
  int mostFruits = 0;
  bool solidAndIgnored = true;
  runner().RunUntil(
      [&] {
        for (std::size_t i = 0; i < throwers.size(); ++i) {
          Track& t = tracks[i];
          const float x = throwers[i]->transform().position().x;
          const float dx = x - t.lastX;
          // Differences this small count as standing still and keep the last direction, so a pause
          // between two steps does not hide or fake a turn.
          if (std::fabs(dx) > 1e-5f) {
            if (t.lastDx != 0 && (dx > 0) != (t.lastDx > 0)) t.turned = true;
            t.lastDx = dx;
          }
          t.lastX = x;
          t.minX = std::min(t.minX, x);
          t.maxX = std::max(t.maxX, x);
        }
        for (const eng::GameObject* f : world().FindGameObjectsWithTag("Fruit")) {
          const auto* c = f->GetComponent<eng::Collider>();
          // This only ever goes to false, so one trigger fruit in any frame fails the test at the
          // end.
          if (c && c->isTrigger()) solidAndIgnored = false;
        }
        mostFruits = std::max(mostFruits, LiveFruits());
        // Ends with the game at about 26 s; the 30 s limit only matters if it never ends.
        return manager().gameState == GameState::END;
      },
      30);
  for (const Track& t : tracks) {
    EXPECT_TRUE(t.turned);
    EXPECT_GT(t.minX, -2.0f);
    EXPECT_LT(t.maxX, 2.0f);
  }
  EXPECT_TRUE(solidAndIgnored);
  EXPECT_GT(mostFruits, 0);
  // An upper bound on the fruits alive at one time: it would be passed if caught or missed ones
  // were not removed.
  EXPECT_LT(mostFruits, 25);
  // After the end no more are thrown and the last ones leave.
  Seconds(4);
  EXPECT_EQ(LiveFruits(), 0);
}

}  // namespace
}  // namespace gametest
