// What a new player sees of the first levels: the crew is found quickly, any
// crewmate out of sight has an arrow toward it, and the impostor is framed in
// the part of the screen that no bar covers.
#include "Level/BeanRenderer.h"
#include "Level/Framing.h"
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "Level/UiManager.h"
#include "UI/InGame/CrewArrows.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

class FramingTest : public GameFixture {
 protected:
  // Screen point of a world position through the level's camera.
  eng::Vec2 OnScreen(eng::Vec3 p) {
    const eng::Vec3 s = eng::Camera::main(world())->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  // The part of the 720 x 1280 screen under neither the top bar and key row
  // (230 px) nor the banner (110 px).
  static bool InSafeArea(eng::Vec2 s) { return s.x >= 8 && s.x <= 712 && s.y >= 110 && s.y <= 1050; }
};

TEST_F(FramingTest, TheFirstLevelsShowACrewmateWithinThreeSecondsAndPointAtTheRest) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Load("Level_" + std::to_string(level));
    Frames(2);
    ASSERT_TRUE(UiManager::instance);
    UiManager::instance->play();
    Frames(1);
    auto* arrows = world().FindObjectOfType<CrewArrows>();
    ASSERT_TRUE(arrows);
    double firstSeen = -1;
    for (int frame = 0; frame < 180; ++frame) {
      Frames(1);
      int outOfSight = 0;
      for (NpcController* npc : world().FindObjectsOfType<NpcController>()) {
        if (npc->isDead) continue;
        if (InSafeArea(OnScreen(npc->transform().position()))) {
          if (firstSeen < 0) firstSeen = frame / 60.0;
        } else {
          ++outOfSight;
        }
      }
      ASSERT_EQ(arrows->shownCount(), outOfSight) << "an arrow for every crewmate out of sight, frame " << frame;
    }
    EXPECT_GE(firstSeen, 0) << "no crewmate came into sight in the first 3 s";
    // The impostor stands in the middle of the safe area.
    const eng::Vec2 me = OnScreen(PlayerController::instance->transform().position());
    EXPECT_NEAR(me.y, 580, 30);
    EXPECT_NEAR(me.x, 360, 30);
  }
}

TEST_F(FramingTest, ArrowsSitInsideTheSafeAreaAndPointAtTheirCrewmate) {
  Load("Level_3");
  Frames(2);
  UiManager::instance->play();
  Frames(2);
  int checked = 0;
  for (NpcController* npc : world().FindObjectsOfType<NpcController>()) {
    // Put the crewmate far off, to each side in turn.
    const eng::Vec3 me = PlayerController::instance->transform().position();
    const eng::Vec3 offs[] = {{40, 0, 0}, {-40, 0, 0}, {0, 0, 40}, {0, 0, -40}, {30, 0, 30}};
    const eng::Vec3 off = offs[checked % 5];
    // Held there: the crewmate's own walking would take it back.
    npc->SetEnabled(false);
    if (auto* agent = npc->GetComponent<eng::NavMeshAgent>()) agent->SetEnabled(false);
    npc->transform().SetPosition(me + off);
    ++checked;
  }
  Frames(1);
  eng::Canvas::ForceUpdateCanvases(world());
  for (NpcController* npc : world().FindObjectsOfType<NpcController>()) {
    const eng::Vec2 target = OnScreen(npc->transform().position());
    bool found = false;
    for (eng::Image* image : world().FindObjectsOfType<eng::Image>()) {
      if (image->gameObject().name().rfind("CrewArrow", 0) != 0 || !image->gameObject().activeInHierarchy()) continue;
      if (image->color.r != npc->GetComponent<BeanRenderer>()->color.r ||
          image->color.g != npc->GetComponent<BeanRenderer>()->color.g)
        continue;
      found = true;
      const eng::Vec2 at = image->rectTransform()->ScreenCenter();
      EXPECT_TRUE(InSafeArea(at)) << at.x << ", " << at.y;
      // The arrow lies on the way from the safe area's middle to the crewmate.
      const eng::Vec2 a{at.x - 360, at.y - 580}, b{target.x - 360, target.y - 580};
      EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 0.02f * a.Length() * b.Length());
      EXPECT_GT(a.x * b.x + a.y * b.y, 0);
    }
    EXPECT_TRUE(found) << npc->gameObject().name();
  }
}

}  // namespace
