// Smooth in the hand: the impostor walking straight at full stick moves the
// same drawn distance every frame, at 30, 60 and 120 frames a second, and so
// do the follow camera (once it has caught up), a crewmate and the pet as
// they land on the screen, and the kill button riding on the crewmate. The
// physics runs 50 steps a second whatever the frame rate: without drawing
// between its steps, the impostor stands still one frame in six at 60 Hz.
// A vent trip and a scene load snap instead of sliding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Level/CamerController.h"
#include "Level/PlayerProgressController.h"
#include "MainGame/PetController.h"
#include "MainGame/VentController.h"
#include "Models/GameData.h"
#include "Models/PlayerItemsManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/MotionBlend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level_fixture.h"

using namespace gametest;

namespace {

// A straight deck. The crewmate works at its task for a long while, a tile
// off the impostor's way, so the walk passes within knife reach of it and
// its kill button shows for half a second.
LevelFixture::Plan Deck() {
  return {{
              "################################",
              "#..............................#",
              "#P.............................#",
              "#..............CT..............#",
              "#..............................#",
              "#..............................#",
              "################################",
          },
          {100},
          {{0}}};
}

// The frame-to-frame distances of a run of points (x, y or x, z).
std::vector<float> Steps(const std::vector<eng::Vec2>& points) {
  std::vector<float> out;
  for (std::size_t i = 1; i < points.size(); ++i)
    out.push_back(std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
  return out;
}

float Median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Steps further than a tenth from the median step.
int Uneven(const std::vector<float>& steps) {
  const float m = Median(steps);
  int n = 0;
  for (float s : steps) n += std::fabs(s - m) > 0.1f * m;
  return n;
}

class SmoothMotion : public LevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  void LoadDeckWithPet() {
    PlayerData& profile = GameConfig::playerData();
    if (const ItemData* pet = GameConfig::gameData().GetItem("pet3")) {
      profile.itemsManager()->AddItem(pet, true);
      profile.itemsManager()->UseItem(pet);
    }
    LoadLevel(Deck());
    StartPlay();
  }
  eng::Vec2 Screen(const eng::Transform& t) {
    const eng::Vec3 s = eng::Camera::main(world())->WorldToScreenPoint(eng::DrawnPosition(t));
    return {s.x, s.y};
  }
  static eng::Vec2 Floor(eng::Vec3 p) { return {p.x, p.z}; }
};

TEST_P(SmoothMotion, EveryMoverTakesAnEvenStepEachFrame) {
  const int fps = GetParam();
  LoadDeckWithPet();
  runner().SetFrameTime(1.0f / static_cast<float>(fps));
  Seconds(2);  // the crewmate reaches its task
  NpcController& crewmate = Crewmate(0);
  const PetController* pet = world().FindObjectOfType<PetController>();
  ASSERT_TRUE(pet);
  const eng::Transform& camera = CamerController::instance->transform();

  std::map<std::string, std::vector<eng::Vec2>> seen;
  input().SetJoystickAxes(1, 0);
  const int frames = 3 * fps;
  for (int i = 0; i < frames; ++i) {
    Frames(1);
    // Past the start: the first step from standing, the camera's glide to
    // the impostor's pace (half a second), the pet's trot to its own.
    if (i >= fps / 10) {
      seen["impostor"].push_back(Floor(eng::DrawnPosition(Impostor().transform())));
      seen["impostor, physics pose"].push_back(Floor(Impostor().transform().position()));
    }
    if (i >= fps / 2) {
      seen["camera"].push_back(Floor(eng::DrawnPosition(camera)));
      seen["crewmate on screen"].push_back(Screen(crewmate.transform()));
    }
    if (i >= fps) seen["pet"].push_back(Floor(eng::DrawnPosition(pet->transform())));
    const eng::Button* button = HeldButton(crewmate);
    if (button && button->gameObject().activeInHierarchy()) {
      const eng::Vec3 p = button->transform().position();
      seen["kill button"].push_back({p.x, p.y});
    }
  }
  input().SetJoystickAxes(0, 0);
  ASSERT_GE(seen["kill button"].size(), static_cast<std::size_t>(fps / 4)) << "the walk passed by the crewmate";

  // The impostor's speed, 5.2 m/s, over the frame rate: the drawn step.
  EXPECT_NEAR(Median(Steps(seen["impostor"])), 5.2f / static_cast<float>(fps), 0.01f / static_cast<float>(fps));
  for (const char* mover : {"impostor", "camera", "crewmate on screen", "pet", "kill button"}) {
    const std::vector<float> steps = Steps(seen[mover]);
    EXPECT_EQ(Uneven(steps), 0) << mover << ": median step " << Median(steps) << " over " << steps.size() << " frames";
  }
  // What game logic reads is the physics pose, steps of 0.104 m, 50 a second:
  // seen at 30 or 60 frames a second they bunch up (and stall at 120).
  EXPECT_GT(Uneven(Steps(seen["impostor, physics pose"])), 0);
}

// Two vents on the impostor's row; the crewmate works far off.
LevelFixture::Plan TwoVents() {
  return {{
              "###############",
              "#T............#",
              "#C............#",
              "#.............#",
              "#P..V......V..#",
              "###############",
          },
          {100},
          {{0}}};
}

TEST_P(SmoothMotion, AVentTripAndASceneLoadSnap) {
  const int fps = GetParam();
  LoadLevel(TwoVents());
  StartPlay();
  runner().SetFrameTime(1.0f / static_cast<float>(fps));
  std::vector<eng::Vec3> vents;
  for (const VentController* v : world().FindObjectsOfType<VentController>())
    vents.push_back(v->transform().position());
  ASSERT_EQ(vents.size(), 2u);
  auto nearestVent = [&](eng::Vec3 p) { return std::min(Flat(p, vents[0]), Flat(p, vents[1])); };
  // Walking over the first vent, the vent button is pressed as soon as it shows.
  input().SetJoystickAxes(1, 0);
  eng::Button* button = nullptr;
  ASSERT_TRUE(runner().RunUntil(
      [&] {
        button = Impostor().playerButtonController->button.Get();
        return button && button->gameObject().activeInHierarchy();
      },
      3));
  eng::Canvas::ForceUpdateCanvases(world());
  input().InjectClick(button->GetComponent<eng::RectTransform>()->ScreenCenter());
  input().SetJoystickAxes(0, 0);
  const eng::Vec3 pressedAt = Impostor().transform().position();
  bool travelled = false, landed = false;
  int sinceLanding = 0;
  for (int i = 0; i < 4 * fps && sinceLanding < fps / 4; ++i) {
    Frames(1);
    if (landed) ++sinceLanding;
    travelled = travelled || Impostor().movingToOtherVent;
    const bool visible = Impostor().gameObject().layer() != PlayerController::kHiddenLayer;
    const eng::Vec3 drawn = eng::DrawnPosition(Impostor().transform());
    // Seen only where the button was pressed (stopping within a step) or
    // standing on the other vent: never on the way between them.
    if (visible) {
      EXPECT_TRUE(Flat(drawn, pressedAt) < 0.11f || nearestVent(drawn) < 1e-4f)
          << "frame " << i << " drawn at " << drawn.x << ", " << drawn.z;
    }
    if (travelled && !Impostor().movingToOtherVent && !landed) {
      landed = true;
      // Back in sight exactly where the trip put it, the frame it lands.
      EXPECT_EQ(drawn, Impostor().transform().position());
      EXPECT_LT(nearestVent(drawn), 1e-4f);
    }
  }
  ASSERT_TRUE(landed) << "the trip ended";

  // A scene load: what the new scene shows stands where it was made.
  input().SetJoystickAxes(1, 0);
  LoadLevel(TwoVents());
  const eng::Transform& camera = CamerController::instance->transform();
  EXPECT_EQ(eng::DrawnPosition(Impostor().transform()), Impostor().transform().position());
  EXPECT_EQ(eng::DrawnPosition(camera), camera.position());
  input().SetJoystickAxes(0, 0);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SmoothMotion, ::testing::Values(30, 60, 120),
                         [](const auto& rate) { return std::to_string(rate.param) + "Hz"; });

}  // namespace
