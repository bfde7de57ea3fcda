/*
 * Steers one Joystick through InputSystem with injected pointers, logical keys, scripted axes and
 * raw SDL events, then reads its axes back. The fixture gives each test a fresh world and a stick
 * of radius 100, so an expected axis is the drag's offset from the press point divided by 100,
 * clamped to length 1. The sources have a rank: scripted axes beat a held pointer, and a held
 * pointer beats the keys. No frame is stepped, so each input must show in the stick's reading at
 * once.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace eng;

namespace {
struct InputJoystick : ::testing::Test {
  World world;
  InputSystem input{world};
  Joystick* stick = nullptr;
  void SetUp() override {
    world.AddSystem(input);
    stick = &world.CreateObject("Joystick").AddComponent<Joystick>();
    stick->radius = 100;
  }
  // input is declared after world and so destroyed before it; taking it out here keeps the world
  // from outliving a system it still lists.
  void TearDown() override { world.RemoveSystem(input); }
};
}  // namespace

TEST_F(InputJoystick, DragGivesAxesAndReleaseGivesExactlyZero) {
  EXPECT_EQ(stick->Direction(), Vec2{});
  input.InjectPointerDown({300, 400});
  EXPECT_TRUE(stick->isHeld());
  EXPECT_EQ(stick->center(), (Vec2{300, 400})) << "placed under the finger";
  struct Case {
    Vec2 to;
    float h, v;
  };
  // The press at (300, 400) is the origin. The fourth case ends at (0, 800): the offset (-300,
  // 400) has length 500, so it is scaled to (-0.6, 0.8), not cut axis by axis to (-1, 1).
  const Case cases[] = {
      {{350, 400}, 0.5f, 0},                  // half way right
      {{300, 300}, 0, -1},                    // full down
      {{600, 400}, 1, 0},                     // beyond the radius clamps
      {{300 - 300, 400 + 400}, -0.6f, 0.8f},  // clamped along its direction
      {{300, 400}, 0, 0},
  };
  for (const Case& c : cases) {
    input.InjectPointerMove(c.to);
    EXPECT_NEAR(stick->Horizontal(), c.h, 1e-5f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(stick->Vertical(), c.v, 1e-5f) << c.to.x << "," << c.to.y;
  }
  input.InjectPointerMove({370, 470});
  input.InjectPointerUp({370, 470});
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(InputJoystick, OnlyTheFingerThatPlacedItMovesIt) {
  input.InjectPointerDown({100, 100}, 0);
  input.InjectPointerDown({500, 500}, 1);  // a second finger finds the stick taken
  // Had the second finger taken or moved the stick, this drag would read 1.
  input.InjectPointerMove({600, 500}, 1);
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  input.InjectPointerMove({150, 100}, 0);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  input.InjectPointerUp({600, 500}, 1);
  EXPECT_TRUE(stick->isHeld());
  input.ReleaseAll();
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Direction(), Vec2{});
}

// A stick turned off under the finger lets go of it: the keys steer, and
// the finger's drags move it no more, also once it is back on.
TEST_F(InputJoystick, AStickTurnedOffUnderTheFingerLetsGoOfIt) {
  input.InjectPointerDown({300, 400});
  input.InjectPointerMove({350, 400});
  input.SetKey(InputSystem::Key::Left, true);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f) << "the finger wins over the keys";
  stick->SetEnabled(false);
  stick->SetEnabled(true);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Horizontal(), -1.0f);
  // The pointer was never lifted, so this move still arrives; a stick that took it back would read
  // 1 instead of the key's -1.
  input.InjectPointerMove({400, 400});
  EXPECT_EQ(stick->Horizontal(), -1.0f);
  input.SetKey(InputSystem::Key::Left, false);
  EXPECT_EQ(stick->Direction(), Vec2{});
}

TEST_F(InputJoystick, KeysAndScriptedAxesFeedTheSameStick) {
  input.SetKey(InputSystem::Key::Right, true);
  EXPECT_EQ(stick->Direction(), (Vec2{1, 0}));
  input.SetKey(InputSystem::Key::Up, true);
  EXPECT_NEAR(stick->Horizontal(), 0.70710678f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.70710678f, 1e-5f);
  // A held stick wins over the keys, a scripted value over both.
  input.InjectPointerDown({300, 300});
  EXPECT_EQ(stick->Direction(), Vec2{});
  // Scripted axes are clamped one by one: 3 becomes 1 and -0.25 stays, although the pair is then
  // longer than 1. Two keys held together are scaled to length 1 instead.
  input.SetJoystickAxes(-0.25f, 3);
  EXPECT_EQ(stick->Direction(), (Vec2{-0.25f, 1}));
  input.ClearJoystickAxes();
  input.InjectPointerUp({300, 300});
  input.SetKey(InputSystem::Key::Right, false);
  input.SetKey(InputSystem::Key::Up, false);
  EXPECT_EQ(stick->Direction(), Vec2{});
}

TEST_F(InputJoystick, PlayAreaLimitsWherePressesPlaceIt) {
  Canvas& canvas = ui::CreateCanvas(world, "Canvas");
  stick->gameObject().transform().SetParent(&canvas.transform());
  stick->gameObject().AddComponent<RectTransform>().Place({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {});
  // The rect needs its layout before a press can be tested against it, and no frame runs here to
  // do that.
  Canvas::ForceUpdateCanvases(world);
  input.InjectPointerDown({300, 900});  // upper half: outside
  EXPECT_FALSE(stick->isHeld());
  input.InjectPointerUp({300, 900});
  input.InjectPointerDown({300, 200});
  EXPECT_TRUE(stick->isHeld());
  // A disabled stick takes nothing and reads 0.
  stick->SetEnabled(false);
  EXPECT_FALSE(stick->isHeld());
  input.InjectPointerUp({300, 200});
  input.InjectPointerDown({300, 200});
  EXPECT_FALSE(stick->isHeld());
}

TEST_F(InputJoystick, SdlMouseFingersAndKeysMapToTheLogicalScreen) {
  // Mouse rows run downwards in SDL; ours run upwards.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // The logical screen is 1280 high, so row 1000 from the top becomes 1280 - 1000 = 280 from the
  // bottom.
  e.button.x = 200;
  e.button.y = 1000;
  input.HandleEvent(e);
  EXPECT_TRUE(stick->isHeld());
  EXPECT_EQ(stick->center(), (Vec2{200, 280}));
  EXPECT_TRUE(input.isPointerDown(InputSystem::kMousePointer));
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 250;
  e.motion.y = 1000;
  input.HandleEvent(e);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
  // SDL_Event is a union, and the motion above wrote only x and y, so button still holds
  // SDL_BUTTON_LEFT from the press.
  e.type = SDL_MOUSEBUTTONUP;
  e.button.x = 250;
  e.button.y = 1000;
  input.HandleEvent(e);
  EXPECT_FALSE(stick->isHeld());

  // Mouse events SDL makes up from touches are ignored: the finger events count.
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  input.HandleEvent(e);
  EXPECT_FALSE(stick->isHeld());
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = 1;
  f.tfinger.fingerId = 77;
  // Finger positions are fractions of the window: 0.25 * 720 = 180 across, and (1 - 0.75) * 1280 =
  // 320 up.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  input.HandleEvent(f);
  EXPECT_EQ(stick->center(), (Vec2{180, 320}));
  f.type = SDL_FINGERMOTION;
  // A smaller y is higher up: 100 / 1280 less lifts the finger by 100 units, the full radius.
  f.tfinger.y = 0.75f - 100.0f / 1280;
  input.HandleEvent(f);
  EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-3f);
  f.type = SDL_FINGERUP;
  input.HandleEvent(f);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->Direction(), Vec2{});

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.scancode = SDL_SCANCODE_A;
  input.HandleEvent(k);
  EXPECT_EQ(stick->Direction(), (Vec2{-1, 0}));
  k.type = SDL_KEYUP;
  input.HandleEvent(k);
  EXPECT_EQ(stick->Direction(), Vec2{});
}
