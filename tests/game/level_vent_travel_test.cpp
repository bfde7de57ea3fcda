// Vent travel started while the impostor walks: the trip must begin where the
// button was pressed, end at another vent and give the player the impostor
// back, on a small deck and on the shipped first level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MainGame/VentController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level_fixture.h"

using namespace gametest;

namespace {

constexpr int kVisibleLayer = 11;
constexpr int kHiddenLayer = 13;

// Three vents along the bottom; the crewmate works far off at the top.
LevelFixture::Plan ThreeVents() {
  return {{
              "#############",
              "#T.........T#",
              "#...........#",
              "#...C.......#",
              "#...........#",
              "#.........P.#",
              "#V....V....V#",
              "#############",
          },
          {100, 100},
          {{0}}};
}

class VentTravel : public LevelFixture {
 protected:
  // The impostor's button once its holder has placed and shown it.
  eng::Button* ShownButton() {
    eng::Button* b = Impostor().playerButtonController ? Impostor().playerButtonController->button.Get() : nullptr;
    return b && b->gameObject().activeInHierarchy() ? b : nullptr;
  }
  VentController* VentHoldingImpostor() {
    for (VentController* v : world().FindObjectsOfType<VentController>())
      if (v->isTriggerPlayer) return v;
    return nullptr;
  }
  std::vector<VentController*> Vents() { return world().FindObjectsOfType<VentController>(); }

  VentController* VentAt(eng::Vec3 p) {
    for (VentController* v : Vents())
      if (Flat(v->transform().position(), p) < 1e-4f) return v;
    return nullptr;
  }

  // After a press: the trip ends within a few seconds, exactly on a vent
  // other than `from`, with the impostor visible, solid and steerable again.
  void ExpectLandedAwayFrom(const VentController* from) {
    ASSERT_TRUE(runner().RunUntil([&] { return Impostor().movingToOtherVent; }, 0.5)) << "the press starts a trip";
    ASSERT_TRUE(runner().RunUntil([&] { return !Impostor().movingToOtherVent; }, 4)) << "the trip never ended";
    const eng::Vec3 p = Impostor().transform().position();
    const VentController* landed = VentAt(p);
    ASSERT_NE(landed, nullptr) << "stands exactly on a vent, at " << p.x << ", " << p.z;
    EXPECT_NE(landed, from) << "never back into the vent it was pressed in";
    EXPECT_EQ(Impostor().gameObject().layer(), kVisibleLayer);
    EXPECT_FALSE(Impostor().GetComponent<eng::SphereCollider>()->isTrigger());
    input().SetJoystickAxes(0, 1);
    Seconds(0.3);
    input().SetJoystickAxes(0, 0);
    EXPECT_GT(Flat(Impostor().transform().position(), p), 0.5f) << "the stick moves the impostor again";
  }
};

// Walking at full speed over the middle vent, the player presses the vent
// button as soon as it shows and lets go of the stick a frame later.
TEST_F(VentTravel, PressedWhileWalkingOverAVentLandsAtAnotherOne) {
  for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameConfig::ResetForTests();
    eng::Random::Seed(seed);
    LoadLevel(ThreeVents());
    StartPlay();
    ASSERT_TRUE(WalkTo({2.5f, 0, -2.5f}, 0.2f));  // on the vents' row, short of the middle one
    input().SetJoystickAxes(-1, 0);
    ASSERT_TRUE(runner().RunUntil([&] { return ShownButton() != nullptr; }, 3)) << "the vent button shows";
    const VentController* pressedIn = VentHoldingImpostor();
    ASSERT_NE(pressedIn, nullptr);
    eng::Canvas::ForceUpdateCanvases(world());
    input().InjectClick(ShownButton()->GetComponent<eng::RectTransform>()->ScreenCenter());
    Frames(1);
    input().SetJoystickAxes(0, 0);
    ExpectLandedAwayFrom(pressedIn);
    EXPECT_EQ(Impostor().GetComponent<eng::Rigidbody>()->velocity().x, 0.0f);
  }
}

// Landed, the impostor stands in its new vent: the next trip from there
// never picks it, trip after trip.
TEST_F(VentTravel, EachTripStartsFromTheVentItLandedIn) {
  LoadLevel(ThreeVents());
  StartPlay();
  ASSERT_TRUE(WalkTo({0, 0, -2.5f}, 0.1f));
  for (int trip = 0; trip < 8; ++trip) {
    SCOPED_TRACE("trip " + std::to_string(trip));
    ASSERT_TRUE(runner().RunUntil([&] { return ShownButton() != nullptr; }, 2)) << "the vent button over the impostor";
    VentController* here = VentAt(Impostor().transform().position());
    if (trip > 0) {
      ASSERT_NE(here, nullptr);
      EXPECT_TRUE(here->isTriggerPlayer) << "the vent it landed in holds it";
    }
    const VentController* pressedIn = VentHoldingImpostor();
    ASSERT_NE(pressedIn, nullptr);
    eng::Canvas::ForceUpdateCanvases(world());
    input().InjectClick(ShownButton()->GetComponent<eng::RectTransform>()->ScreenCenter());
    ASSERT_TRUE(runner().RunUntil([&] { return Impostor().movingToOtherVent; }, 0.5));
    ASSERT_TRUE(runner().RunUntil([&] { return !Impostor().movingToOtherVent; }, 4));
    const VentController* landed = VentAt(Impostor().transform().position());
    ASSERT_NE(landed, nullptr);
    EXPECT_NE(landed, pressedIn);
  }
}

// The same trip on a level that has only the vent the impostor stands in
// ends where it began, and play goes on.
TEST_F(VentTravel, WithNoOtherVentTheTripEndsWhereItBegan) {
  LevelFixture::Plan plan = ThreeVents();
  plan.map[6] = "#.....V.....#";
  LoadLevel(plan);
  StartPlay();
  ASSERT_TRUE(WalkTo({0, 0, -2.5f}, 0.1f));
  ASSERT_TRUE(runner().RunUntil([&] { return ShownButton() != nullptr; }, 2));
  const eng::Vec3 from = Impostor().transform().position();
  eng::Canvas::ForceUpdateCanvases(world());
  input().InjectClick(ShownButton()->GetComponent<eng::RectTransform>()->ScreenCenter());
  ASSERT_TRUE(runner().RunUntil([&] { return Impostor().movingToOtherVent; }, 0.5));
  ASSERT_TRUE(runner().RunUntil([&] { return !Impostor().movingToOtherVent; }, 4));
  EXPECT_LT(Flat(Impostor().transform().position(), from), 1e-4f);
  EXPECT_EQ(Impostor().gameObject().layer(), kVisibleLayer);
}

// The player's own steps on the shipped first level: walk left 1.2 s, right
// 0.1 s, press the vent button, let go of the stick.
class ShippedFirstLevelVent : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedFirstLevelVent, PressedWhileWalkingLandsAtTheOtherVent) {
  Run("seed " + std::to_string(GetParam()));
  Load("Start");
  for (const char* line : {"frames 5", "press StartGame", "release", "frames 2", "joystick -1 0", "seconds 1.2",
                           "joystick 1 0", "seconds 0.1"})
    ASSERT_TRUE(Run(line));
  ASSERT_EQ(scene(), "Level_1");
  ASSERT_TRUE(PlayerController::instance);
  PlayerController& me = *PlayerController::instance;
  const VentController* pressedIn = nullptr;
  for (VentController* v : world().FindObjectsOfType<VentController>())
    if (v->isTriggerPlayer) pressedIn = v;
  ASSERT_NE(pressedIn, nullptr) << "the walk ends in a vent zone";
  ASSERT_TRUE(Run("click PlayerCanvas/Button"));
  ASSERT_TRUE(Run("joystick 0 0"));
  ASSERT_TRUE(runner().RunUntil([&] { return me.movingToOtherVent; }, 0.5));
  ASSERT_TRUE(runner().RunUntil([&] { return !me.movingToOtherVent; }, 4)) << "still travelling";
  EXPECT_EQ(me.gameObject().layer(), kVisibleLayer);
  const eng::Vec3 p = me.transform().position();
  const eng::Vec3 other = pressedIn->transform().position();
  bool onAnotherVent = false;
  for (VentController* v : world().FindObjectsOfType<VentController>())
    if (v != pressedIn && std::hypot(v->transform().position().x - p.x, v->transform().position().z - p.z) < 1e-4f)
      onAnotherVent = true;
  EXPECT_TRUE(onAnotherVent) << "at " << p.x << ", " << p.z << "; pressed in the vent at " << other.x << ", "
                             << other.z;
  ASSERT_TRUE(Run("joystick 0 1"));
  ASSERT_TRUE(Run("seconds 0.3"));
  EXPECT_GT(std::hypot(me.transform().position().x - p.x, me.transform().position().z - p.z), 0.5f);
  EXPECT_NE(me.gameObject().layer(), kHiddenLayer);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedFirstLevelVent, ::testing::Values(1, 3, 4));

}  // namespace
