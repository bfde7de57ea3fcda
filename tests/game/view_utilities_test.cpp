// The screens' shared pieces: the model-bound view and its one-time set-up,
// the event callers, the tappable card and the button caption helper.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "Sound/SoundManager.h"
#include "Utilities/UI/ButtonExt.h"
#include "Utilities/UI/CanSelectUI.h"
#include "Utilities/UI/EventCaller.h"
#include "Utilities/UI/ModelView.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game_fixture.h"

namespace {

struct Record {
  std::string id;
};

// A null model is logged as a word of its own, so removing or applying nothing still shows up in
// the recorded order.
std::string Id(const Record* r) { return r ? r->id : "none"; }

// A list-like view: it finds its parts once, and applies a model by
// rebuilding its entries.
class ListView : public ModelView<Record> {
 public:
  // Must be set before anything triggers the set-up, because the overrides write through it
  // without a check.
  std::vector<std::string>* calls = nullptr;
  int rebuilds = 0;

  void Start() override { InitUI(); }
  bool initialized() const { return uiInitialized; }

 protected:
  void ExecInitUI() override { calls->push_back("init"); }
  void RemoveModel(Record* m) override { calls->push_back("remove " + Id(m)); }
  void ApplyModel(Record* m) override {
    // Asks for the set-up before touching any entries, since a model may arrive before Start has
    // run. Once the set-up is done, the call has no further effect.
    InitUI();
    calls->push_back("apply " + Id(m));
    ++rebuilds;
  }
};

// A view that keeps the base ApplyModel, which runs the set-up itself.
class PlainView : public ModelView<Record> {
 public:
  int inits = 0;

 protected:
  void ExecInitUI() override { ++inits; }
};

class ModelViewTest : public gametest::GameFixture {
 protected:
  // The object is made active or hidden before the view is added. The log is attached before the
  // view is handed back, ahead of the first frame and the first model.
  ListView& MakeList(bool active) {
    eng::World::BuildScope scope(world());
    eng::GameObject& o = world().CreateObject("List");
    o.SetActive(active);
    auto& v = o.AddComponent<ListView>();
    v.calls = &calls;
    return v;
  }
  std::vector<std::string> calls;
};

TEST_F(ModelViewTest, AssigningTheSameModelAgainRemovesAndAppliesItAgain) {
  ListView& v = MakeList(true);
  Frames(1);
  Record a{"a"};
  v.SetModel(&a);
  v.SetModel(&a);
  v.SetModel(nullptr);  // an absent model is allowed; the view decides
  EXPECT_EQ(v.model(), nullptr);
  // The frame ran Start, so the set-up leads the list. Each assignment then adds a removal and an
  // application, even when the model is unchanged or null, which makes three rebuilds.
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "remove none", "apply a", "remove a", "apply a", "remove a",
                                             "apply none"}));
  EXPECT_EQ(v.rebuilds, 3);
}

// A view just cloned and still hidden gets its model before its first frame:
// the set-up runs first, and never again.
TEST_F(ModelViewTest, SetUpRunsOnceBeforeTheFirstModelWhicheverComesFirst) {
  ListView& v = MakeList(false);
  Record a{"a"}, b{"b"};
  // The object is hidden and has had no frame, so the set-up can only come from within ApplyModel,
  // which is why it falls between the removal and the application.
  v.SetModel(&a);
  // Detached first, then set up, then applied.
  EXPECT_EQ(calls, (std::vector<std::string>{"remove none", "init", "apply a"}));
  EXPECT_TRUE(v.initialized());
  v.gameObject().SetActive(true);
  Frames(2);  // its first frame calls InitUI again
  v.SetModel(&b);
  EXPECT_EQ(calls, (std::vector<std::string>{"remove none", "init", "apply a", "remove a", "apply b"}));
  EXPECT_EQ(v.model(), &b);
}

TEST_F(ModelViewTest, BaseApplyRunsTheSetUpOnce) {
  auto& v = world().CreateObject("Plain").AddComponent<PlainView>();
  Record a{"a"};
  v.SetModel(&a);
  v.SetModel(&a);
  v.InitUI();
  // Two assignments and a direct call all ask for the set-up, and only the first of them runs it.
  EXPECT_EQ(v.inits, 1);
  EXPECT_EQ(v.model(), &a);
}

// ---- event callers --------------------------------------------------------------

TEST(EventCallerTest, CallsListenersInOrderWithTheirArguments) {
  std::vector<std::string> got;
  EventCaller<> none;
  none.Invoke();  // nobody listens: nothing happens
  none.handler.Add([&] { got.push_back("0"); });
  EventCaller<int> one;
  one.handler.Add([&](int a) { got.push_back("1:" + std::to_string(a)); });
  EventCaller<int, std::string> two;
  two.handler.Add([&](int a, std::string b) { got.push_back("2:" + std::to_string(a) + b); });
  EventCaller<int, int, int> three;
  three.handler.Add([&](int a, int b, int c) { got.push_back("3:" + std::to_string(a + b + c)); });
  EventCaller<int, int, int, const std::string&> four;
  four.handler.Add(
      [&](int a, int b, int c, const std::string& d) { got.push_back("4:" + std::to_string(a * b * c) + d); });
  // A second listener on the same caller, to show that listeners run in the order they were added.
  four.handler.Add([&](int, int, int, const std::string&) { got.push_back("4 again"); });
  ParamsEventCaller params;
  params.handler.Add([&](const std::vector<std::any>& p) {
    // The cast succeeds only if the value is held as exactly a std::string. That is why the call
    // below wraps its text in one: a bare literal would be stored as a character pointer and the
    // cast would throw.
    got.push_back("p:" + std::to_string(p.size()) + std::any_cast<std::string>(p[1]));
  });

  none.Invoke();
  one.Invoke(7);
  two.Invoke(1, "x");
  three.Invoke(1, 2, 3);
  four.Invoke(2, 3, 4, "y");
  params.Invoke({std::any(1), std::any(std::string("z"))});
  // The sums and products show that each argument arrived: 1 + 2 + 3 gives 6, and 2 * 3 * 4 gives
  // 24.
  EXPECT_EQ(got, (std::vector<std::string>{"0", "1:7", "2:1x", "3:6", "4:24y", "4 again", "p:2z"}));
}

// A listener that takes itself off, or adds another, changes only later calls.
TEST(EventCallerTest, ChangesDuringAnInvokeApplyFromTheNextOne) {
  EventCaller<int> caller;
  std::vector<std::string> got;
  // Declared ahead of the listener, which captures it by reference and reads the id only when
  // called, after Add has filled it in.
  eng::ListenerId self;
  self = caller.handler.Add([&](int n) {
    got.push_back("once " + std::to_string(n));
    caller.handler.Remove(self);
    caller.handler.Add([&](int m) { got.push_back("late " + std::to_string(m)); });
  });
  caller.handler.Add([&](int n) { got.push_back("always " + std::to_string(n)); });
  // During this call the first listener removes itself and adds the late one, yet the second still
  // runs and the late one does not.
  caller.Invoke(1);
  // Now the late listener takes part, after the older one because it was added behind it.
  caller.Invoke(2);
  EXPECT_EQ(got, (std::vector<std::string>{"once 1", "always 1", "always 2", "late 2"}));
}

// ---- a tappable card and button captions ------------------------------------------

class CardTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    eng::Canvas& canvas = eng::ui::CreateCanvas(world(), "Canvas", 10);
    eng::Image& card = eng::ui::CreateImage(world(), "Card", canvas.transform(), eng::Color::Rgb(40, 90, 200));
    // Centred on the canvas with a fixed size, so the tap position expected below is the card's
    // middle.
    card.GetComponent<eng::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
    select = &card.gameObject().AddComponent<CanSelectUI>();
    Frames(2);
  }
  // This name hides the fixture's own Click, so the tests have to write GameFixture::Click to tap
  // something.
  static eng::AudioSource* Click() {
    for (auto& e : SoundManager::instance().gameSounds)
      if (e.name == "Mouse Click") return e.source.Get();
    return nullptr;
  }
  CanSelectUI* select = nullptr;
};

TEST_F(CardTest, ATapPlaysTheClickEvenWithNobodyListening) {
  eng::AudioSource* click = Click();
  ASSERT_NE(click, nullptr);
  Frames(1);
  // A sound that was already playing would make the check after the tap meaningless.
  ASSERT_FALSE(click->isPlaying());
  ASSERT_TRUE(GameFixture::Click("Canvas/Card"));
  EXPECT_TRUE(click->isPlaying());
}

TEST_F(CardTest, ATapHandsItsPointerDataToTheListeners) {
  std::vector<eng::Vec2> taps;
  const eng::ListenerId id = select->selectEvent.Add([&](eng::PointerEvent& e) { taps.push_back(e.position); });
  ASSERT_TRUE(GameFixture::Click("Canvas/Card"));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_NEAR(taps[0].x, 360, 1);
  EXPECT_NEAR(taps[0].y, 640, 1);
  // The listener refers to a local list, so it must come off before the test ends; the second tap
  // then shows that removal works.
  select->selectEvent.Remove(id);
  ASSERT_TRUE(GameFixture::Click("Canvas/Card"));
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(CardTest, SetTextButtonWritesTheFirstLabelBelowTheButton) {
  eng::Canvas& canvas = *world().Find("Canvas")->GetComponent<eng::Canvas>();
  eng::Button& b = eng::ui::CreateButton(world(), "Reward", canvas.transform(), "old", eng::Color::Rgb(0, 150, 0),
                                         eng::Color{1, 1, 1, 1}, 30);
  eng::Text* label = b.GetComponentInChildren<eng::Text>(true);
  ASSERT_NE(label, nullptr);
  ButtonExt::SetTextButton(b, "2,500");
  EXPECT_EQ(label->text, "2,500");
  // No text clears the caption instead of keeping the old one.
  ButtonExt::SetTextButton(b, std::nullopt);
  EXPECT_EQ(label->text, "");

  // A caption deeper down, on a hidden part, is found too.
  eng::RectTransform& row = eng::ui::CreateRect(world(), "Row", canvas.transform());
  eng::Button& deep = eng::ui::CreateButton(world(), "Deep", row.transform(), "", eng::Color::Rgb(0, 0, 150),
                                            eng::Color{1, 1, 1, 1}, 30);
  // The argument makes the search include hidden objects; the label is hidden only afterwards, to
  // put the helper to the same test.
  eng::Text* deepLabel = deep.GetComponentInChildren<eng::Text>(true);
  ASSERT_NE(deepLabel, nullptr);
  deepLabel->gameObject().SetActive(false);
  ButtonExt::SetTextButton(deep, "x2");
  EXPECT_EQ(deepLabel->text, "x2");
}

}  // namespace
