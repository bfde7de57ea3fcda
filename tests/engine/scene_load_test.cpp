/*
 * Checks how a World switches scenes and copies templates. Both are registered under a name with a
 * function that builds their objects. A load request waits for the end of the frame; then the old
 * scene's objects go, except those marked to be kept, and the new scene is built.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace eng;

namespace {
struct Tagged : Component {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};
}  // namespace

TEST(SceneLoad, LoadsAtEndOfFrameAndKeepsPersistentObjects) {
  World world;
  world.RegisterScene("Start", [](World& w) { w.CreateObject("start-thing").AddComponent<Tagged>(); });
  world.RegisterScene("Level_1", [](World& w) { w.CreateObject("level-thing"); });
  world.LoadSceneNow("Start");
  GameObject& keeper = world.CreateObject("keeper");
  world.KeepAcrossLoads(keeper);
  Ref<GameObject> keeperRef(keeper);
  Ref<GameObject> startThing(world.Find("start-thing"));
  // The counter is static, so it is reset to count just what the coming load destroys.
  Tagged::destroyed = 0;

  world.LoadScene("Level_1");
  EXPECT_EQ(world.activeSceneName(), "Start");
  world.BeginFrame(0.02f);
  EXPECT_TRUE(startThing) << "the old scene lives through the frame";
  world.EndOfFrame();
  EXPECT_EQ(world.activeSceneName(), "Level_1");
  // Indices follow the order of registration from 0, so Level_1 is 1.
  EXPECT_EQ(world.activeSceneIndex(), 1);
  EXPECT_FALSE(startThing);
  EXPECT_EQ(Tagged::destroyed, 1);
  EXPECT_TRUE(keeperRef);
  EXPECT_NE(world.Find("level-thing"), nullptr);
}

TEST(SceneLoad, ByBuildIndexAndUnknownNames) {
  World world;
  world.RegisterScene("A", nullptr);
  world.RegisterScene("B", nullptr);
  world.LoadScene(1);
  world.Step(0.02f);
  EXPECT_EQ(world.activeSceneName(), "B");
  world.LoadScene("Nowhere");
  world.LoadScene(7);
  // With two scenes the valid indices are 0 and 1, so 7 and the unknown name both leave B active.
  world.Step(0.02f);
  EXPECT_EQ(world.activeSceneName(), "B");
}

TEST(SceneLoad, TemplatesCloneUnderParentAtPose) {
  World world;
  // The return type is spelled out because the lambda would otherwise deduce GameObject by value
  // and copy the root.
  world.RegisterTemplate("Button", [](World& w) -> GameObject& {
    GameObject& root = w.CreateObject("Button");
    w.CreateObject("Icon", &root.transform());
    return root;
  });
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.transform().SetPosition({5, 0, 0});
  Ref<GameObject> b = world.Instantiate("Button", {6, 1, 0}, Quat::Identity(), &canvas.transform());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->transform().parent(), &canvas.transform());
  // Instantiate takes a world position: 6 - 5 = 1 inside the canvas, which is neither turned nor
  // scaled.
  EXPECT_NEAR(b->transform().localPosition().x, 1.0f, 1e-5f);
  EXPECT_NE(b->transform().Find("Icon"), nullptr);
  EXPECT_FALSE(world.Instantiate("Missing")) << "a missing template reads as absent";
}
