// The edge arrows follow what they point at: in every frame of play, each
// shown crewmate's arrow sits on the inset edge of the safe area (the screen
// minus the top bar, the banner and the side margins), on the line from the
// safe area's middle toward the crewmate's screen point. The arrows keep their
// place while the crewmate and the camera stand still, so the walk below moves
// both to show that they are placed again whenever either moves.
#include <cmath>
#include <string>

#include "Level/NpcController.h"
#include "Level/UiManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class CrewArrowsFollowTest : public GameFixture {};

TEST_F(CrewArrowsFollowTest, ShownArrowsPointAtTheirCrewmateEveryFrame) {
  UseSettings(R"({"enableAds":false})");
  Load("Level_30");
  Frames(2);
  ASSERT_TRUE(UiManager::instance);
  UiManager::instance->play();
  // The safe area of the 720 x 1280 screen: x 8..712, y 110..1050; its middle,
  // and half its size less the 40 px inset of the arrows.
  const float cx = 360, cy = 580, hx = 312, hy = 430;
  const float walk[][2] = {{1, 0}, {0, 0}, {-1, 0}, {0, 1}, {0, 0}, {0, -1}};
  int checked = 0;
  for (const auto& step : walk) {
    input().SetJoystickAxes(step[0], step[1]);
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      ASSERT_EQ(scene(), "Level_30");
      const eng::Camera* cam = eng::Camera::main(world());
      ASSERT_TRUE(cam);
      for (NpcController* npc : world().FindObjectsOfType<NpcController>()) {
        const eng::GameObject* arrow = world().Find("CrewArrow " + npc->gameObject().name());
        if (!arrow || !arrow->activeInHierarchy()) continue;
        const eng::Vec3 s = cam->WorldToScreenPoint(npc->transform().position());
        const eng::Vec2 a = arrow->GetComponent<eng::RectTransform>()->anchoredPosition();
        const float dx = s.x - cx, dy = s.y - cy, ex = a.x - cx, ey = a.y - cy;
        const float along = std::hypot(dx, dy) * std::hypot(ex, ey);
        const std::string where = npc->gameObject().name() + " at frame " + std::to_string(checked);
        EXPECT_LE(std::fabs(dx * ey - dy * ex), 1e-3f * along) << where << ": off the line to its crewmate";
        EXPECT_GT(dx * ex + dy * ey, 0) << where << ": pointing away";
        EXPECT_NEAR(std::max(std::fabs(ex) / hx, std::fabs(ey) / hy), 1.0f, 1e-3f) << where << ": off the edge";
        ++checked;
      }
    }
  }
  input().SetJoystickAxes(0, 0);
  EXPECT_GT(checked, 100) << "too few arrows shown to tell";
}

}  // namespace
