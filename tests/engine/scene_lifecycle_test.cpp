/*
 * Pins down when a World calls the hooks of its components and when destroyed things are really
 * gone. Probe writes the hooks it gets into a journal owned by the test, so a test acts, compares
 * the whole list and clears it before the next stage. Adding, enabling and activating call hooks
 * at once, while Start waits for the next frame and destruction for the end of one. Ref handles
 * show the other side: they read as absent once their target has been removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Instance.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

// Records every hook it receives into a shared journal, tagged with its label.
struct Probe : Component {
  std::vector<std::string>* journal;
  std::string label;
  Probe(std::vector<std::string>& j, std::string l) : journal(&j), label(std::move(l)) {}
  // Makes entries such as "a.Awake", so one list shows both the order of the calls and who
  // received them.
  void Log(const char* hook) { journal->push_back(label + "." + hook); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationQuit() override { Log("OnApplicationQuit"); }
};

// A component without per-frame hooks: the world must not list it for updates.
struct Quiet : Component {};

}  // namespace

TEST(SceneLifecycle, FirstFrameRunsHooksInFixedOrder) {
  std::vector<std::string> j;  // outlives the world, which reports to it on teardown
  World world;
  GameObject& o = world.CreateObject("a");
  o.AddComponent<Probe>(j, "a");
  // Both hooks have already run inside AddComponent; Start is left to the first step.
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  j.clear();
  world.Step(0.02f);
  EXPECT_EQ(j, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  j.clear();
  world.Destroy(o);
  EXPECT_TRUE(j.empty()) << "destroy waits for the end of the frame";
  world.Step(0.02f);
  // After Destroy the object still gets a whole frame before the two closing hooks. Start is
  // missing because it ran in the frame before.
  EXPECT_EQ(j, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(SceneLifecycle, FixedStepsAccumulateFromFrameTime) {
  std::vector<std::string> j;  // outlives the world, which reports to it on teardown
  World world;
  world.CreateObject("a").AddComponent<Probe>(j, "a");
  auto fixedCount = [&] { return std::count(j.begin(), j.end(), std::string("a.FixedUpdate")); };
  // A fixed step is 0.02 s and the remainder carries over to the next frame. The total time runs
  // 0.01, 0.02, 0.07, 0.08 s, which gives 0, 1, 3 and 4 fixed updates; at 0.07 s a rest of 0.01 s
  // is left.
  world.Step(0.01f);  // half a step: none yet
  EXPECT_EQ(fixedCount(), 0);
  world.Step(0.01f);
  EXPECT_EQ(fixedCount(), 1);
  world.Step(0.05f);  // two and a half more
  EXPECT_EQ(fixedCount(), 3);
  world.Step(0.01f);
  EXPECT_EQ(fixedCount(), 4);
}

TEST(SceneLifecycle, BuildScopeDefersAwakeUntilEverythingExists) {
  std::vector<std::string> j;  // outlives the world, which reports to it on teardown
  World world;
  struct FindsSibling : Component {
    bool found = false;
    void Awake() override { found = GetComponent<Quiet>() != nullptr; }
  };
  FindsSibling* finder = nullptr;
  {
    // While the scope lives, Awake is held back; it runs when the closing brace ends the scope.
    // Quiet is added after the finder, so an Awake run inside AddComponent would find nothing and
    // leave found false.
    World::BuildScope scope(world);
    GameObject& o = world.CreateObject("o");
    finder = &o.AddComponent<FindsSibling>();
    o.AddComponent<Quiet>();
  }
  EXPECT_TRUE(finder->found);
}

TEST(SceneLifecycle, ActivationCascadesThroughChildren) {
  std::vector<std::string> j;  // outlives the world, which reports to it on teardown
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  parent.SetActive(false);
  child.AddComponent<Probe>(j, "child");
  EXPECT_TRUE(j.empty()) << "a component under an inactive parent is not created yet";
  world.Step(0.02f);
  EXPECT_TRUE(j.empty()) << "inactive objects get no calls";

  parent.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  j.clear();
  world.Step(0.02f);
  EXPECT_EQ(j.front(), "child.Start");
  j.clear();

  parent.SetActive(false);
  EXPECT_EQ(j, (std::vector<std::string>{"child.OnDisable"}));
  // The child's own switch is untouched and only the state derived from its parent has changed,
  // which is why turning the parent on again is enough to bring the child back.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  j.clear();
  parent.SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"child.OnEnable"})) << "Awake and Start run once per life";
}

TEST(SceneLifecycle, DisabledComponentGetsNoFrameCalls) {
  std::vector<std::string> j;  // outlives the world, which reports to it on teardown
  World world;
  auto& p = world.CreateObject("a").AddComponent<Probe>(j, "a");
  world.Step(0.02f);
  p.SetEnabled(false);
  // Drops whatever disabling itself logged, so that the empty journal below speaks of frame calls
  // alone.
  j.clear();
  world.Step(0.02f);
  EXPECT_TRUE(j.empty());
  p.SetEnabled(true);
  // OnEnable comes inside the call, without a step, and Awake and Start are not repeated.
  EXPECT_EQ(j, (std::vector<std::string>{"a.OnEnable"}));
}

TEST(SceneLifecycle, HandlesReadAbsentAfterEndOfFrameDestroy) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  Quiet& q = child.AddComponent<Quiet>();
  // Handles to the parent, the child and the child's component: Destroy names the parent alone,
  // yet all three must turn absent.
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Quiet> compRef(q);
  world.Destroy(parent);
  EXPECT_TRUE(childRef) << "still there until the frame ends";
  world.Step(0.02f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(compRef);
  EXPECT_EQ(compRef.Get(), nullptr);
  EXPECT_TRUE(world.objects().empty());
}

TEST(SceneLifecycle, DestroyingOneComponentKeepsTheObject) {
  World world;
  GameObject& o = world.CreateObject("o");
  Ref<Quiet> q(o.AddComponent<Quiet>());
  // Destroy is given the component here, not its object, so the object stays in the world's list
  // and merely loses the component.
  world.Destroy(*q);
  world.Step(0.02f);
  EXPECT_FALSE(q);
  EXPECT_EQ(o.GetComponent<Quiet>(), nullptr);
  EXPECT_EQ(world.objects().size(), 1u);
}

TEST(SceneLifecycle, QuitReachesEveryComponent) {
  std::vector<std::string> j;  // outlives the world, which reports to it on teardown
  World world;
  world.CreateObject("a").AddComponent<Probe>(j, "a");
  j.clear();
  world.Quit();
  // A single entry: quitting by itself neither disables nor destroys the component.
  EXPECT_EQ(j, (std::vector<std::string>{"a.OnApplicationQuit"}));
}

namespace {
struct Solo : Component {
  // Static, so it outlasts any one World. Being a Ref, it can read as absent after its component
  // is destroyed, where a plain pointer would dangle.
  static inline Ref<Solo> instance;
  void Awake() override { RegisterInstanceOrDestroy(instance, *this); }
};
}  // namespace

TEST(SceneLifecycle, InstanceFromDestroyedObjectCountsAsNone) {
  World world;
  GameObject& first = world.CreateObject("first");
  first.AddComponent<Solo>();
  GameObject& second = world.CreateObject("second");
  second.AddComponent<Solo>();
  // The second object asked for its own destruction in Awake, but that takes effect at the end of
  // a frame, so the count below needs this step.
  world.Step(0.02f);
  EXPECT_EQ(Solo::instance.Get(), first.GetComponent<Solo>());
  EXPECT_EQ(world.objects().size(), 1u) << "the newcomer destroyed its own object";
  world.Destroy(first);
  world.Step(0.02f);
  EXPECT_FALSE(Solo::instance);
  GameObject& third = world.CreateObject("third");
  third.AddComponent<Solo>();
  // The handle left by the first object counts as none, so the third may register instead of
  // destroying itself.
  EXPECT_EQ(Solo::instance.Get(), third.GetComponent<Solo>());
}
