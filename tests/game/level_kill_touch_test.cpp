// The kill button pressed by a finger, as a phone's touch screen reports it:
// SDL finger events (positions 0..1 across the logical screen, rows
// downwards), the finger held for a few frames before it lifts. A lone tap,
// and a second finger while the first holds the joystick, both kill.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level_fixture.h"

using namespace gametest;

namespace {

// One crewmate working beside the impostor, one far off so the level goes on.
LevelFixture::Plan OneInRange() {
  return {{
              "###############",
              "#.............#",
              "#....T........#",
              "#....CP.......#",
              "#.............#",
              "#...........TC#",
              "###############",
          },
          {100, 100},
          {{0}, {1}}};
}

struct TouchCase {
  const char* name;
  bool stickHeld;  // a first finger holds the joystick throughout
  int heldFrames;  // the button's finger stays down this long
};

class KillTouch : public LevelFixture, public ::testing::WithParamInterface<TouchCase> {
 protected:
  void Finger(Uint32 type, SDL_FingerID id, eng::Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = screen.x / 720.0f;
    e.tfinger.y = 1.0f - screen.y / 1280.0f;
    input().HandleEvent(e);
  }
  NpcController* Nearest() {
    NpcController* best = nullptr;
    for (NpcController* npc : Crew())
      if (!best || DistanceTo(*npc) < DistanceTo(*best)) best = npc;
    return best;
  }
};

TEST_P(KillTouch, AFingerOnTheKillButtonKills) {
  LoadLevel(OneInRange());
  StartPlay();
  Seconds(2);  // the crew settles at its consoles
  NpcController* victim = Nearest();
  ASSERT_NE(victim, nullptr);
  ASSERT_TRUE(runner().RunUntil(
      [&] { return HeldButton(*victim) && HeldButton(*victim)->gameObject().activeInHierarchy(); }, 1))
      << "the kill button shows";
  const eng::Vec2 stick{360, 300};
  if (GetParam().stickHeld) {
    Finger(SDL_FINGERDOWN, 11, stick);
    Frames(2);
    Finger(SDL_FINGERMOTION, 11, stick + eng::Vec2{0, 1});  // held, hardly pushed
    Frames(2);
  }
  eng::Canvas::ForceUpdateCanvases(world());
  const eng::Vec2 at = HeldButton(*victim)->GetComponent<eng::RectTransform>()->ScreenCenter();
  Finger(SDL_FINGERDOWN, 12, at);
  Frames(GetParam().heldFrames);
  Finger(SDL_FINGERUP, 12, at);
  EXPECT_TRUE(runner().RunUntil([&] { return victim->isDead; }, 3)) << "pressed at " << at.x << ", " << at.y;
  if (GetParam().stickHeld) Finger(SDL_FINGERUP, 11, stick);
}

INSTANTIATE_TEST_SUITE_P(Fingers, KillTouch,
                         ::testing::Values(TouchCase{"LoneTap", false, 6}, TouchCase{"LoneQuickTap", false, 1},
                                           TouchCase{"SecondFinger", true, 9}),
                         [](const ::testing::TestParamInfo<TouchCase>& c) { return std::string(c.param.name); });

}  // namespace
