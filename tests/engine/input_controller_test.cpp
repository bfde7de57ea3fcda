// Game controllers and the two action keys: a synthetic controller (SDL's
// virtual joystick) plugged in and out while the input system runs, its left
// stick and d-pad feeding the joystick, A/Start and B/Back giving the main and
// back actions, and Enter, Space and Escape doing the same on the keyboard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "../virtual_pad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace eng;
using testpad::VirtualPad;

namespace {
struct InputController : ::testing::Test {
  World world;
  InputSystem input{world};
  Joystick* stick = nullptr;
  std::vector<InputSystem::Action> actions;
  void SetUp() override {
    world.AddSystem(input);
    stick = &world.CreateObject("Joystick").AddComponent<Joystick>();
    input.actionHandler = [this](InputSystem::Action a) {
      actions.push_back(a);
      return true;
    };
  }
  void TearDown() override {
    input.CloseControllers();
    world.RemoveSystem(input);
  }
};
}  // namespace

TEST_F(InputController, PluggedInPadSteersTheJoystickAndPullingItOutStopsIt) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << pad.error();
  VirtualPad::Deliver(input);
  ASSERT_EQ(input.controllerCount(), 1);

  pad.Stick(0, 1);
  VirtualPad::Deliver(input);
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-3);
  EXPECT_NEAR(stick->Vertical(), 1, 1e-3) << "stick up is screen up";
  pad.Stick(-1, 0);
  VirtualPad::Deliver(input);
  EXPECT_NEAR(stick->Horizontal(), -1, 1e-3);
  EXPECT_NEAR(stick->Vertical(), 0, 1e-3);

  // Inside the dead zone (a fifth of the travel) the stick reads 0, so a
  // worn pad does not creep; past it the travel is stretched back to 0..1.
  pad.Stick(0.15f, 0);
  VirtualPad::Deliver(input);
  EXPECT_EQ(stick->Direction(), Vec2{});
  pad.Stick(0.6f, 0);
  VirtualPad::Deliver(input);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3);

  // Pulled out mid-push: nothing is pushed any more.
  pad.Unplug();
  VirtualPad::Deliver(input);
  EXPECT_EQ(input.controllerCount(), 0);
  EXPECT_EQ(stick->Direction(), Vec2{});

  // Plugged in again, it steers again.
  VirtualPad again;
  ASSERT_TRUE(again.ok()) << again.error();
  VirtualPad::Deliver(input);
  EXPECT_EQ(input.controllerCount(), 1);
  again.Stick(1, 0);
  VirtualPad::Deliver(input);
  EXPECT_NEAR(stick->Horizontal(), 1, 1e-3);
}

TEST_F(InputController, StickWinsOverKeysAndFingerAndScriptWinOverTheStick) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << pad.error();
  VirtualPad::Deliver(input);
  input.SetKey(InputSystem::Key::Left, true);
  EXPECT_EQ(stick->Direction(), (Vec2{-1, 0})) << "a stick at rest leaves the keys their say";
  pad.Stick(0, -1);
  VirtualPad::Deliver(input);
  EXPECT_NEAR(stick->Vertical(), -1, 1e-3);
  EXPECT_NEAR(stick->Horizontal(), 0, 1e-3);
  input.SetJoystickAxes(0.5f, 0.5f);
  EXPECT_EQ(stick->Direction(), (Vec2{0.5f, 0.5f}));
}

TEST_F(InputController, DpadSteersAsTheArrowKeys) {
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << pad.error();
  VirtualPad::Deliver(input);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  VirtualPad::Deliver(input);
  EXPECT_EQ(stick->Direction(), (Vec2{1, 0}));
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  VirtualPad::Deliver(input);
  EXPECT_EQ(stick->Direction(), Vec2{});
}

TEST_F(InputController, ButtonsAndKeysGiveTheMainAndBackActionsOncePerPress) {
  using A = InputSystem::Action;
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << pad.error();
  VirtualPad::Deliver(input);
  pad.Tap(SDL_CONTROLLER_BUTTON_A, input);
  pad.Tap(SDL_CONTROLLER_BUTTON_B, input);
  pad.Tap(SDL_CONTROLLER_BUTTON_START, input);
  pad.Tap(SDL_CONTROLLER_BUTTON_BACK, input);
  pad.Tap(SDL_CONTROLLER_BUTTON_X, input);  // no action of its own
  EXPECT_EQ(actions, (std::vector<A>{A::Main, A::Back, A::Main, A::Back}));

  actions.clear();
  testpad::Key(input, SDL_SCANCODE_RETURN);
  testpad::Key(input, SDL_SCANCODE_KP_ENTER);
  testpad::Key(input, SDL_SCANCODE_SPACE);
  testpad::Key(input, SDL_SCANCODE_ESCAPE);
  testpad::Key(input, SDL_SCANCODE_RETURN, /*repeat=*/true);  // a held key presses once
  testpad::Key(input, SDL_SCANCODE_Q);
  EXPECT_EQ(actions, (std::vector<A>{A::Main, A::Main, A::Main, A::Back}));
}

TEST_F(InputController, WithoutAGameToAnswerAnActionPressesNothing) {
  input.actionHandler = nullptr;
  EXPECT_FALSE(input.PressAction(InputSystem::Action::Main));
  testpad::Key(input, SDL_SCANCODE_RETURN);  // no crash, nothing to do
}
