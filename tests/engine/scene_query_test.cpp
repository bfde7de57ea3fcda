/*
 * Checks how a World answers searches for components, objects and systems, and how transforms
 * convert, re-parent and report changes. Every test builds its own World, so nothing carries over
 * between them. The tests of kept answers ask before a change and again after it, because an
 * answer can only go stale once it has been asked for. Destroyed components and objects need a
 * Step before they are gone, while added or removed systems must show at the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/scene/ChangeStamp.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {
struct Marker : Component {
  int id = 0;
  explicit Marker(int i) : id(i) {}
};
struct Other : Component {};
// Looks for a Marker on its own object as it goes.
struct Recorder : Component {
  // Points at a variable owned by the test and written during OnDestroy, so that variable must
  // outlive this component.
  Marker** seen;
  explicit Recorder(Marker** s) : seen(s) {}
  void OnDestroy() override { *seen = GetComponent<Marker>(); }
};

// Compares per axis with a tolerance, since turning through sines and cosines leaves tiny
// remainders where exact arithmetic gives zero.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(SceneQuery, ComponentsOnSelfChildrenAndParents) {
  World world;
  GameObject& root = world.CreateObject("root");
  GameObject& mid = world.CreateObject("mid", &root.transform());
  GameObject& leaf = world.CreateObject("leaf", &mid.transform());
  root.AddComponent<Marker>(1);
  leaf.AddComponent<Marker>(3);
  leaf.AddComponent<Other>();
  // The middle object has no Marker of its own, so the searches below must pass through it, down
  // to 3 and up to 1.
  EXPECT_EQ(mid.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>()->id, 3);
  EXPECT_EQ(mid.GetComponentInParent<Marker>()->id, 1);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>()->id, 3) << "self comes first";
  std::vector<Marker*> all;
  root.GetComponentsInChildren(all);
  EXPECT_EQ(all.size(), 2u);

  // An inactive object drops out of child and world searches unless true is passed. Only the
  // root's Marker is then left, hence 1 against 2.
  leaf.SetActive(false);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<Marker>(true)->id, 3);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST(SceneQuery, FindByTagAndPathSkipsInactive) {
  World world;
  GameObject& a = world.CreateObject("a");
  a.SetTag("Crewmate");
  GameObject& b = world.CreateObject("b");
  b.SetTag("Crewmate");
  GameObject& child = world.CreateObject("child", &b.transform());
  EXPECT_EQ(world.FindGameObjectsWithTag("Crewmate").size(), 2u);
  // Only b is switched off. Its child's own flag is untouched, yet the path through b must stop
  // finding it.
  b.SetActive(false);
  EXPECT_EQ(world.FindGameObjectsWithTag("Crewmate").size(), 1u);
  EXPECT_EQ(world.Find("b/child"), nullptr);
  b.SetActive(true);
  EXPECT_EQ(world.Find("b/child"), &child);
  // A bare name also reaches an object that has a parent; the path is not required.
  EXPECT_EQ(world.Find("child"), &child);
  EXPECT_EQ(world.Find("nope"), nullptr);
}

TEST(SceneQuery, TransformLocalWorldConversion) {
  World world;
  GameObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Quat::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = world.CreateObject("child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // +z in the parent turns to +x in the world, doubled by the scale.
  ExpectNear(child.transform().position(), {12, 0, 0});
  // The way back undoes the pose in reverse: less the position gives (2, 0, 0), turned back (0, 0,
  // 2), halved by the scale (0, 0, 1).
  ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // A world position is stored as a local one: (0, 0, 4) from the parent, turned back to (-4, 0,
  // 0), then halved to (-2, 0, 0).
  child.transform().SetPosition({10, 0, 4});
  ExpectNear(child.transform().localPosition(), {-2, 0, 0});

  // Re-parenting keeps the world pose unless asked not to.
  child.transform().SetParent(nullptr);
  ExpectNear(child.transform().position(), {10, 0, 4});
  // With false the local numbers stay and the world pose jumps. Without a parent, local equalled
  // world, so (10, 0, 4) is now read in the parent's space.
  child.transform().SetParent(&parent.transform(), false);
  ExpectNear(child.transform().localPosition(), {10, 0, 4});
}

TEST(SceneQuery, LookAtTurnsForwardToTarget) {
  World world;
  Transform& t = world.CreateObject("t").transform();
  // Standing away from the origin tells a target point from a direction: from here (1, 0, -5) lies
  // straight along -z, which the bare vector does not.
  t.SetPosition({1, 0, 1});
  t.LookAt({1, 0, -5});
  ExpectNear(t.forward(), {0, 0, -1});
  t.LookAt({4, 0, 1});
  ExpectNear(t.forward(), {1, 0, 0});
  EXPECT_NEAR(t.rotation().Yaw(), 90.0f, 1e-3f);
}

TEST(SceneQuery, ReparentingUnderInactiveParentDeactivates) {
  World world;
  GameObject& off = world.CreateObject("off");
  off.SetActive(false);
  GameObject& o = world.CreateObject("o");
  // The object's own flag is never touched; its state in the hierarchy follows the parent both on
  // joining and on leaving.
  o.transform().SetParent(&off.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  o.transform().SetParent(nullptr);
  EXPECT_TRUE(o.activeInHierarchy());
}

// An object keeps what GetComponent found by type until its components
// change: an added component, or one destroyed (from the end of its frame),
// is seen at the next search, an absent answer included.
TEST(SceneQuery, FoundComponentsFollowAddsAndDestroys) {
  World world;
  GameObject& o = world.CreateObject("o");
  EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
  Marker& first = o.AddComponent<Marker>(1);
  EXPECT_EQ(o.GetComponent<Marker>(), &first) << "an absent answer is not kept past an add";
  Marker& second = o.AddComponent<Marker>(2);
  EXPECT_EQ(o.GetComponent<Marker>(), &first) << "the first of its type";
  // A search by base type has its own answer, the first component of any kind. It must move on to
  // the Other once both Markers are gone.
  EXPECT_EQ(o.GetComponent<Component>(), &first);
  world.Destroy(first);
  EXPECT_EQ(o.GetComponent<Marker>(), &first) << "it goes at the end of the frame";
  world.Step(0.016f);
  EXPECT_EQ(o.GetComponent<Marker>(), &second);
  world.Destroy(second);
  world.Step(0.016f);
  EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
  // Asked while absent on purpose, so the add that follows has a kept empty answer to overturn.
  EXPECT_EQ(o.GetComponent<Other>(), nullptr);
  Other& other = o.AddComponent<Other>();
  EXPECT_EQ(o.GetComponent<Other>(), &other);
  EXPECT_EQ(o.GetComponent<Component>(), &other);

  // While an object goes, a component already gone is not found by the next.
  Marker* seen = nullptr;
  GameObject& g = world.CreateObject("g");
  g.AddComponent<Marker>(3);
  // Added after the Marker, since the check relies on the Marker already being gone when this
  // one's OnDestroy runs.
  g.AddComponent<Recorder>(&seen);
  ASSERT_NE(g.GetComponent<Marker>(), nullptr);
  // Starts as non-null, so the null at the end proves that OnDestroy ran and found nothing.
  seen = g.GetComponent<Marker>();
  world.Destroy(g);
  world.Step(0.016f);
  EXPECT_EQ(seen, nullptr);
}

namespace {
struct BaseSystem : System {};
struct DerivedSystem : BaseSystem {};
struct OtherSystem : System {};
}  // namespace

// Answers are kept by type: a system that joins or leaves must show at once,
// an absent one too, and the first in order wins for a base type.
TEST(SceneQuery, FoundSystemsFollowAddsAndRemoves) {
  World world;
  EXPECT_EQ(world.GetSystem<BaseSystem>(), nullptr);
  // The world hands back this very object's address, so it does not copy systems. These locals die
  // before the world does, which is why each is removed before the test ends.
  DerivedSystem derived;
  world.AddSystem(derived);
  EXPECT_EQ(world.GetSystem<BaseSystem>(), &derived) << "an absent answer is not kept past an add";
  EXPECT_EQ(world.GetSystem<DerivedSystem>(), &derived);
  EXPECT_EQ(world.GetSystem<OtherSystem>(), nullptr);
  BaseSystem base;
  world.AddSystem(base);
  EXPECT_EQ(world.GetSystem<BaseSystem>(), &derived) << "the first added still comes first";
  world.RemoveSystem(derived);
  EXPECT_EQ(world.GetSystem<BaseSystem>(), &base);
  // A plain BaseSystem is still present, but it must not answer for the type derived from it.
  EXPECT_EQ(world.GetSystem<DerivedSystem>(), nullptr);
  OtherSystem other;
  world.AddSystem(other);
  EXPECT_EQ(world.GetSystem<OtherSystem>(), &other);
  world.RemoveSystem(other);
  world.RemoveSystem(base);
  EXPECT_EQ(world.GetSystem<OtherSystem>(), nullptr);
  EXPECT_EQ(world.GetSystem<BaseSystem>(), nullptr);
}

// A kept chain of transforms reads as changed after every kind of change
// along it, and as unchanged while nothing changed; above a transform that
// counts scales only, a move or turn leaves it unchanged.
TEST(SceneQuery, TransformChainSeesEveryChangeAlongItsParents) {
  World world;
  GameObject& top = world.CreateObject("top");
  GameObject& mid = world.CreateObject("mid", &top.transform());
  GameObject& leaf = world.CreateObject("leaf", &mid.transform());
  GameObject& other = world.CreateObject("other");
  top.transform().SetPosition({1, 0, 2});
  mid.transform().SetLocalPosition({0.5f, 0, -3});
  leaf.transform().SetLocalPosition({2, 0, 1});
  other.transform().SetPosition({-4, 0, 7});
  TransformChain<6> chain;
  EXPECT_FALSE(chain.Unchanged(leaf.transform())) << "nothing kept yet";
  // Keep records the state that later Unchanged calls compare against, and only for the transform
  // it was given.
  chain.Keep(leaf.transform());
  EXPECT_TRUE(chain.Unchanged(leaf.transform())) << "nothing changed";
  EXPECT_FALSE(chain.Unchanged(mid.transform())) << "another transform";
  // The changes run in this order and build on one another. The last one leaves the leaf directly
  // under the top, which the checks after the loop depend on.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"the point moves",
       [&] {
         leaf.transform().SetLocalPosition({3, 0, 1});
       }},
      {"its parent moves",
       [&] {
         mid.transform().SetLocalPosition({0.5f, 1, -2});
       }},
      {"the top turns", [&] { top.transform().SetLocalRotation(Quat::Euler(0, 37, 0)); }},
      {"the top grows",
       [&] {
         top.transform().SetLocalScale({2, 2, 0.5f});
       }},
      {"the middle turns and shrinks",
       [&] {
         mid.transform().SetLocalRotation(Quat::Euler(0, -80, 0));
         mid.transform().SetLocalScale({0.25f, 1, 3});
       }},
      {"the middle moves under another object", [&] { mid.transform().SetParent(&other.transform(), false); }},
      {"the middle is taken out of every parent", [&] { mid.transform().SetParent(nullptr, false); }},
      {"the point moves under the top", [&] { leaf.transform().SetParent(&top.transform(), false); }},
  };
  for (const auto& c : changes) {
    c.change();
    EXPECT_FALSE(chain.Unchanged(leaf.transform())) << c.what;
    // Keeping again after each change makes the next one the only difference, so no entry can pass
    // on the strength of an earlier one.
    chain.Keep(leaf.transform());
    EXPECT_TRUE(chain.Unchanged(leaf.transform())) << c.what;
  }
  // leaf under top: the top moving counts only below where scales alone do.
  top.transform().SetLocalPosition({9, 0, 9});
  EXPECT_TRUE(chain.Unchanged(leaf.transform(), &top.transform())) << "a move above";
  EXPECT_FALSE(chain.Unchanged(leaf.transform())) << "a move along it";
  // There was no Keep since the move, and that move alone read as unchanged here, so this result
  // comes from the scale. The top was at (2, 2, 0.5), so setting ones is a real change.
  top.transform().SetLocalScale({1, 1, 1});
  EXPECT_FALSE(chain.Unchanged(leaf.transform(), &top.transform())) << "a scale above";
  // Deeper than kept: nothing is kept.
  TransformChain<2> shallow;
  // Leaf and top make two transforms, which just fits the limit of 2.
  shallow.Keep(leaf.transform());
  EXPECT_TRUE(shallow.Unchanged(leaf.transform()));
  leaf.transform().SetParent(&mid.transform(), false);
  mid.transform().SetParent(&top.transform(), false);
  // The chain is now leaf, mid, top. A Keep that does not fit must also give up the two-deep state
  // kept before, so the answer is false although nothing changed since.
  shallow.Keep(leaf.transform());
  EXPECT_FALSE(shallow.Unchanged(leaf.transform())) << "three deep";
}
