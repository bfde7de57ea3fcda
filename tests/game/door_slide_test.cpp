// A door's panel follows its animation: the state's motion is read once per
// entry into a state, and the panel still stands where reading the state's
// name every frame puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "MainGame/SlidingDoor.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

// The panel's openness as the door had it, from the state's name each frame.
float ByName(const eng::Animator& anim, float openness) {
  const std::string& state = anim.currentStateName();
  const float t = eng::Clamp01(anim.normalizedTime());
  if (state == "Opening") return std::max(openness, t);
  if (state == "Closing") return std::min(openness, 1 - t);
  if (state == "Opened") return 1;
  return 0;
}

// Another controller whose states sit at other indices under the door's
// names: a swap of controllers must be noticed.
std::shared_ptr<eng::AnimatorController> Swapped() {
  auto c = std::make_shared<eng::AnimatorController>("Swapped");
  c->AddState("Opened", 1, true);
  c->AddState("Closing", 2, false);
  return c;
}

struct DoorSlide : ::testing::Test {
  eng::AnimatorSystem animators;
  eng::World world;
  eng::Animator* anim = nullptr;
  SlidingDoor* door = nullptr;
  float expected = 0;

  std::string previousRoot = eng::Resources::Root();

  DoorSlide() {
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
    world.AddSystem(animators);
    eng::GameObject& object = world.CreateObject("Door0");
    anim = &object.AddComponent<eng::Animator>(eng::AnimatorController::Load("Animators/Door"));
    eng::GameObject& panel = world.CreateObject("Panel", &object.transform());
    door = &object.AddComponent<SlidingDoor>();
    door->panel = panel.transform();
    door->slide = {1.05f, 0, 0};
  }
  ~DoorSlide() override { eng::Resources::SetRoot(previousRoot); }
  void Frames(int n, const char* what) {
    for (int i = 0; i < n; ++i) {
      world.Step(1.0f / 60);
      expected = ByName(*anim, expected);
      ASSERT_EQ(door->Openness(), expected) << what << " frame " << i;
      ASSERT_EQ(door->panel->localPosition(), door->slide * expected) << what << " frame " << i;
    }
  }
};

TEST_F(DoorSlide, ThePanelStandsWhereTheStatesNameSaysThroughEveryChange) {
  ASSERT_TRUE(anim->controller());
  Frames(5, "shut");
  anim->SetTrigger("Open");
  Frames(40, "opening");
  EXPECT_EQ(door->Openness(), 1.0f);
  anim->SetTrigger("Close");
  Frames(10, "closing partway");
  anim->SetTrigger("Open");
  Frames(40, "opened again");
  anim->Play("Closing", 0.5f);
  Frames(40, "played into closing");
  anim->Play("Opened");
  Frames(3, "played open");
  EXPECT_EQ(door->Openness(), 1.0f);
  anim->SetController(Swapped());
  Frames(3, "another controller, the same state index");
  EXPECT_EQ(door->Openness(), 1.0f);
  anim->Play("Closing");
  Frames(150, "closing in the other controller");
  anim->SetController(eng::AnimatorController::Load("Animators/Door"));
  Frames(3, "back to the door");
  EXPECT_EQ(door->Openness(), 0.0f);
  anim->gameObject().SetActive(false);
  anim->gameObject().SetActive(true);
  anim->SetTrigger("Open");
  Frames(40, "rewound and opened");
}

}  // namespace
