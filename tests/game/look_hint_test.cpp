// The first level's hint: "Drag to move" and a pointer to the kill button,
// on level 1 only, gone after the first kill, never in the way of a press.
#include "Level/NpcController.h"
#include "Level/PlayerController.h"
#include "Level/UiManager.h"
#include "Models/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

// Plays a level from the start screen and checks which hint objects under UI/InGame are active
// before and after a kill. Play writes the player data first and only then loads and clicks
// through, so the level starts with that data in place. Shown is then asked by object name, and a
// missing object counts the same as a hidden one.
class HintTest : public GameFixture {
 protected:
  // `level` counts from zero, so Play(0) is level 1 and Play(29) is level 30. A failed click
  // returns from this helper only; the calling test carries on.
  void Play(int level) {
    GameConfig::playerData().unlockedGun = true;
    GameConfig::playerData().unlockedSkillClear = true;
    GameConfig::playerData().SetLevel(level);
    Load("Start");
    Frames(3);
    ASSERT_TRUE(Click("UI/StartGame"));
    Frames(2);
  }
  bool Shown(const char* name) {
    const eng::GameObject* o = world().Find(std::string("UI/InGame/") + name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(HintTest, LevelOneTeachesMovingAndTheKillButtonUntilTheFirstKill) {
  Play(0);
  EXPECT_TRUE(Shown("DragToMove"));
  EXPECT_EQ(world().Find("UI/InGame/DragToMove")->GetComponent<eng::Text>()->text, "Drag to move");
  EXPECT_FALSE(Shown("KillPointer")) << "no kill button yet";
  // Checked while the pointer is still hidden, so its graphics must already refuse raycasts before
  // it first appears.
  for (const char* name : {"UI/InGame/DragToMove", "UI/InGame/KillPointer"}) {
    eng::GameObject* o = world().Find(name);
    if (!o) {  // the pointer is hidden: found through its screen
      for (eng::Transform* c : world().Find("UI/InGame")->transform().children())
        if (c->gameObject().name() == "KillPointer") o = &c->gameObject();
    }
    ASSERT_TRUE(o) << name;
    std::vector<eng::Graphic*> graphics;
    o->GetComponents(graphics);
    for (const eng::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget) << name << " must not take presses";
  }

  NpcController* victim = world().FindObjectsOfType<NpcController>().front();
  PlayerController::instance->transform().SetPosition(victim->transform().position() + eng::Vec3{0.8f, 0, 0});
  ASSERT_TRUE(runner().RunUntil([&] { return Shown("KillPointer"); }, 1.0)) << "the pointer comes with the kill button";
  // Killed by a direct call, so the hint has to follow the death itself and not a press of the
  // button.
  victim->performDead();
  Frames(2);
  EXPECT_FALSE(Shown("DragToMove"));
  EXPECT_FALSE(Shown("KillPointer"));
}

TEST_F(HintTest, OtherLevelsHaveNoHint) {
  for (int level : {1, 4, 29}) {
    Play(level);
    EXPECT_FALSE(Shown("DragToMove")) << "level " << level + 1;
    EXPECT_FALSE(Shown("KillPointer")) << "level " << level + 1;
  }
}

}  // namespace
