/*
 * Feeds made-up presses, moves, releases and scrolls into an input system and checks which button,
 * panel, slider, list or joystick reacts. Points are screen pixels with y upwards, and the tests
 * place elements from the lower-left corner so that the expected hits can be worked out by hand.
 * Button clicks and the press-catching component append names to one shared log, so its order
 * shows who received what. The fixture registers a UI system and an input system with the world
 * before each test and takes them out afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

// Records the pointer calls it gets, like a screen that reacts to a press.
struct PressCatcher : Component, IPointerDownHandler, IPointerClickHandler {
  // Borrowed from the fixture. There the log is destroyed before the world, so this component must
  // not write to it while being torn down.
  std::vector<std::string>* log;
  explicit PressCatcher(std::vector<std::string>& l) : log(&l) {}
  void OnPointerDown(PointerEvent&) override { log->push_back(name() + ":down"); }
  void OnPointerClick(PointerEvent&) override { log->push_back(name() + ":click"); }
};

// Member order matters: input is built from world, so world has to be declared before it.
struct UiPointer : ::testing::Test {
  UiSystem uiSystem;
  World world;
  InputSystem input{world};
  std::vector<std::string> log;
  Canvas* canvas = nullptr;

  void SetUp() override {
    world.AddSystem(uiSystem);
    world.AddSystem(input);
    canvas = &ui::CreateCanvas(world, "Canvas");
  }
  // Both systems are plain members of the fixture, and input is destroyed before world, so they
  // are unregistered while everything still exists.
  void TearDown() override {
    world.RemoveSystem(input);
    world.RemoveSystem(uiSystem);
  }
  // Both anchors sit at the parent's lower-left corner and the pivot is in the middle, so center
  // is the button's midpoint measured from that corner. Directly under the screen canvas it is
  // therefore a screen point that can be clicked as it stands. The click handler captures name by
  // copy because it outlives the reference passed in.
  Button& MakeButton(const std::string& name, Transform& parent, Vec2 center, Vec2 size) {
    Button& b = ui::CreateButton(world, name, parent, name);
    b.GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f}, center, size);
    b.onClick.Add([this, name] { log.push_back(name); });
    return b;
  }
  Image& Panel(const std::string& name, Transform& parent) {
    Image& img = ui::CreateImage(world, name, parent, {0, 0, 0, 0.5f});
    img.GetComponent<RectTransform>()->Stretch();
    return img;
  }
  Joystick& MakeJoystick() {
    GameObject& o = world.CreateObject("Joystick");
    return o.AddComponent<Joystick>();
  }
};

}  // namespace

TEST_F(UiPointer, ClickGoesToTheTopmostInteractableButton) {
  Button& under = MakeButton("Under", canvas->transform(), {360, 640}, {300, 300});
  Button& over = MakeButton("Over", canvas->transform(), {360, 640}, {100, 100});
  // Over covers x 310 to 410 and y 590 to 690, Under x 210 to 510 and y 490 to 790. The first
  // point lies in both, the second only in Under.
  input.InjectClick({360, 640});
  input.InjectClick({300, 580});  // only the big one is there
  EXPECT_EQ(log, (std::vector<std::string>{"Over", "Under"}));

  // A disabled or hidden button lets the press through to the one below.
  log.clear();
  over.interactable = false;
  input.InjectClick({360, 640});
  over.interactable = true;
  over.gameObject().SetActive(false);
  input.InjectClick({360, 640});
  over.gameObject().SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Under", "Under"}));

  // Without its button component the picture is just a panel: it swallows the press.
  log.clear();
  // Unlike clearing interactable, this leaves the button's image as an ordinary raycast target
  // with nothing to handle the press, so Under gets nothing.
  over.SetEnabled(false);
  input.InjectClick({360, 640});
  EXPECT_TRUE(log.empty());

  // A canvas group that turns interaction off acts like a disabled button.
  over.SetEnabled(true);
  over.gameObject().AddComponent<CanvasGroup>().interactable = false;
  input.InjectClick({360, 640});
  EXPECT_EQ(log, (std::vector<std::string>{"Under"}));
  (void)under;
}

TEST_F(UiPointer, LaterCanvasAndHigherSortOrderAreOnTop) {
  Canvas& top = ui::CreateCanvas(world, "Popup", 5);
  MakeButton("Popup", top.transform(), {360, 640}, {200, 200});
  Canvas& second = ui::CreateCanvas(world, "Second", 0);  // created later, same order as the first
  MakeButton("Second", second.transform(), {360, 640}, {400, 400});
  MakeButton("First", canvas->transform(), {360, 640}, {600, 600});
  // Upwards from the shared centre at y 640, Popup reaches 740, Second 840 and First 940. Each
  // click thus leaves the reach of one more canvas. First's button is created last, yet it stays
  // lowest because the order of the canvases decides.
  input.InjectClick({360, 640});
  input.InjectClick({360, 820});
  input.InjectClick({360, 920});
  EXPECT_EQ(log, (std::vector<std::string>{"Popup", "Second", "First"}));
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
  Button& a = MakeButton("A", canvas->transform(), {200, 640}, {100, 100});
  MakeButton("B", canvas->transform(), {500, 640}, {100, 100});
  input.InjectPointerDown({200, 640});
  EXPECT_TRUE(a.isPressed());
  EXPECT_EQ(a.targetGraphic->tint(), a.colors.pressed) << "press feedback";
  input.InjectPointerUp({500, 640});
  EXPECT_FALSE(a.isPressed());
  EXPECT_TRUE(log.empty());
  // Leaving and coming back before release still clicks.
  input.InjectPointerDown({200, 640});
  input.InjectPointerMove({500, 640});
  // Five pixels off the pressed point, but still inside A, which spans 150 to 250 across and 590
  // to 690 up.
  input.InjectPointerUp({205, 645});
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(UiPointer, PanelsBlockAndOnlyUntakenPressesReachTheJoystick) {
  Joystick& stick = MakeJoystick();
  GameObject& screen = Panel("StartScreen", canvas->transform()).gameObject();
  screen.AddComponent<PressCatcher>(log);
  MakeButton("Play", screen.transform(), {360, 300}, {200, 100});

  input.InjectPointerDown({100, 1000});  // the screen's own area takes the press
  input.InjectPointerUp({100, 1000});
  // The log gains only Play: a press taken by the button is not passed on to the catcher on its
  // parent.
  input.InjectClick({360, 300});  // its button takes it before the screen
  EXPECT_EQ(log, (std::vector<std::string>{"StartScreen:down", "StartScreen:click", "Play"}));
  EXPECT_FALSE(stick.isHeld());

  // A plain panel without a handler swallows the press.
  log.clear();
  screen.SetActive(false);
  Image& hud = Panel("Hud", canvas->transform());
  input.InjectPointerDown({100, 1000});
  EXPECT_FALSE(stick.isHeld());
  EXPECT_FALSE(input.lastPressWentToJoystick());
  input.InjectPointerUp({100, 1000});

  // Decoration that is not a raycast target lets it through to the stick.
  hud.raycastTarget = false;
  input.InjectPointerDown({100, 1000});
  EXPECT_TRUE(stick.isHeld());
  EXPECT_TRUE(input.lastPressWentToJoystick());
  input.InjectPointerUp({100, 1000});
  EXPECT_FALSE(stick.isHeld());
  EXPECT_TRUE(log.empty());
}

TEST_F(UiPointer, MasksAndCanvasGroupsLimitHits) {
  RectTransform& view = ui::CreateRect(world, "View", canvas->transform());
  view.Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
  view.gameObject().AddComponent<RectMask2D>();
  MakeButton("Clipped", view.transform(), {100, 250}, {100, 200});  // spans y 150..350, view ends at 300
  // On screen the view covers y 100 to 300 and the button y 250 to 450. The click at 280 is inside
  // both, while the one at 320 is on the button but cut off by the mask.
  input.InjectClick({200, 280});
  input.InjectClick({200, 320});
  EXPECT_EQ(log, (std::vector<std::string>{"Clipped"}));

  log.clear();
  // Set on the parent, this also takes the button inside out of hit testing, so the point that
  // worked before now finds nothing.
  view.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  input.InjectClick({200, 280});
  EXPECT_TRUE(log.empty());
}

TEST_F(UiPointer, SliderFollowsThePointerWhileInteractable) {
  Slider& s = ui::CreateSlider(world, "Volume", canvas->transform(), {0.2f, 0.2f, 0.2f, 1}, {1, 1, 1, 1});
  s.GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40});
  std::vector<float> seen;
  s.onValueChanged.Add([&](float v) { seen.push_back(v); });
  // The slider spans x 100 to 500, so a value is (x - 100) / 400: 200 gives 0.25, 400 gives 0.75,
  // and 600 would give 1.25 but is held at 1. The release reports a value too, which makes three.
  input.InjectPointerDown({200, 120});
  input.InjectPointerMove({400, 120});
  input.InjectPointerUp({600, 120});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
  EXPECT_NEAR(seen[1], 0.75f, 1e-4f);
  EXPECT_NEAR(seen[2], 1.0f, 1e-4f) << "clamped at the end";
  // The fill spans the filled share.
  Canvas::ForceUpdateCanvases(world);
  EXPECT_NEAR(s.fillRect->ScreenRect().width, 400, 1e-3f);
  s.SetValue(0.5f);
  Canvas::ForceUpdateCanvases(world);
  EXPECT_NEAR(s.fillRect->ScreenRect().width, 200, 1e-3f);

  s.interactable = false;
  input.InjectClick({150, 120});
  // Three values came from the pointer and the fourth from SetValue, which also notifies
  // listeners. The click on the disabled slider adds none.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(UiPointer, DraggingAListScrollsItAndCancelsTheClick) {
  RectTransform& view = ui::CreateRect(world, "View", canvas->transform());
  view.Place({0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 400});
  view.gameObject().AddComponent<RectMask2D>();
  view.gameObject().AddComponent<Image>(Color{0, 0, 0, 1});
  RectTransform& content = ui::CreateRect(world, "Content", view.transform());
  content.Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
  MakeButton("Item", content.transform(), {150, -50}, {300, 100});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = Ref<RectTransform>(content);

  input.InjectPointerDown({250, 450});
  input.InjectPointerMove({250, 550});
  input.InjectPointerUp({250, 550});
  EXPECT_TRUE(log.empty()) << "a drag is not a click";
  EXPECT_NEAR(content.anchoredPosition().y, 100, 1e-3f);
  // It stops at the end of the content.
  input.InjectPointerDown({250, 150});
  // Asks for 1100 more on top of the 100 already scrolled, but the content is 1000 high in a 400
  // high view, so it stops at 600. The drag goes on although the pointer has left the view.
  input.InjectPointerMove({250, 1250});
  input.InjectPointerUp({250, 1250});
  EXPECT_NEAR(content.anchoredPosition().y, 600, 1e-3f);
  EXPECT_NEAR(scroll.normalizedPosition().y, 0, 1e-3f);
  // One step of upward scroll moves the content back by 40, from 600 to 560.
  input.InjectScroll({250, 300}, {0, 1});
  EXPECT_NEAR(content.anchoredPosition().y, 560, 1e-3f);
}

TEST_F(UiPointer, WorldSpaceCanvasIsHitWhereItIsDrawn) {
  RenderSystem render;
  world.AddSystem(render);
  GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetPosition({0, 10, 0});
  cam.AddComponent<Camera>().orthographicSize = 8;  // 80 px per unit
  GameObject& crewmate = world.CreateObject("Crewmate");
  crewmate.transform().SetPosition({2, 0, 1});
  Canvas& over = ui::CreateWorldCanvas(world, "KillCanvas", &crewmate.transform(), {100, 100}, 0.01f);
  // Whatever way the object turns, the canvas stays upright on screen.
  over.transform().SetEulerAngles({90, 45, 0});
  Button& kill = MakeButton("Kill", over.transform(), {0, 0}, {100, 100});
  kill.GetComponent<RectTransform>()->Stretch();
  Canvas::ForceUpdateCanvases(world);
  // The camera looks down, so world x and z become screen x and y: the object at x 2, z 1 appears
  // at (520, 720).
  const Vec2 at{360 + 2 * 80, 640 + 1 * 80};
  EXPECT_NEAR(kill.GetComponent<RectTransform>()->ScreenCenter().x, at.x, 1e-2f);
  EXPECT_NEAR(kill.GetComponent<RectTransform>()->ScreenCenter().y, at.y, 1e-2f);
  EXPECT_NEAR(kill.GetComponent<RectTransform>()->ScreenRect().width, 80, 1e-2f);
  // The canvas is 100 units at scale 0.01, so one world unit or 80 pixels wide. An offset of 30 is
  // within the half width of 40, and 50 is outside.
  input.InjectClick(at + Vec2{30, -30});
  input.InjectClick(at + Vec2{50, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"Kill"}));
  // A screen overlay lies above world canvases.
  MakeButton("Overlay", canvas->transform(), at, {50, 50});
  input.InjectClick(at);
  EXPECT_EQ(log.back(), "Overlay");
  // The render system is local to this test while the world belongs to the fixture, so it must be
  // removed before it goes out of scope.
  world.RemoveSystem(render);
}
