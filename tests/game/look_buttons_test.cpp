// Buttons a finger can hit: in every level's play (a few seconds of it, and
// beside doors and vents) no two active buttons lie on one another, the
// context buttons over the characters stay clear of the bars, a progress bar
// is never hidden under a button, every active button is at least 48 dp (7 %
// of the screen's short side: 50.4 of 720 pixels), each kind of action has
// its own colour, and the door button shows the door as it is.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Level/NpcController.h"
#include "Level/OverlayFactory.h"
#include "Level/PlayerButtonController.h"
#include "Level/PlayerCanvasManager.h"
#include "Level/PlayerController.h"
#include "Level/ProgressBar.h"
#include "Level/UiManager.h"
#include "MainGame/DoorController.h"
#include "MainGame/VentController.h"
#include "Models/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game_fixture.h"

namespace {

using gametest::GameFixture;

constexpr float kMinTouch = 50.4f;

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class ButtonsTest : public GameFixture {
 protected:
  std::vector<eng::RectTransform*> Active(bool bars) {
    std::vector<eng::RectTransform*> out;
    if (!PlayerCanvasManager::instance) return out;
    for (eng::Transform* child : PlayerCanvasManager::instance->transform().children()) {
      eng::GameObject& o = child->gameObject();
      if (o.destroying() || !o.activeInHierarchy()) continue;
      const bool isBar = o.GetComponent<ProgressBar>() != nullptr;
      if (isBar == bars && (isBar || o.GetComponent<eng::Button>()))
        out.push_back(o.GetComponent<eng::RectTransform>());
    }
    return out;
  }
  // Every active button of the scene, on any canvas.
  std::vector<eng::Button*> AllButtons() {
    std::vector<eng::Button*> out;
    for (eng::Button* b : world().FindObjectsOfType<eng::Button>())
      if (b->gameObject().activeInHierarchy() && !b->gameObject().destroying()) out.push_back(b);
    return out;
  }
  static bool Nested(const eng::Transform& a, const eng::Transform& b) {
    for (const eng::Transform* t = a.parent(); t; t = t->parent())
      if (t == &b) return true;
    for (const eng::Transform* t = b.parent(); t; t = t->parent())
      if (t == &a) return true;
    return false;
  }
  // Checks the frame; returns how many context buttons showed.
  int CheckFrame(const std::string& where) {
    eng::Canvas::ForceUpdateCanvases(world());
    const auto buttons = Active(false);
    const auto bars = Active(true);
    for (auto* bar : bars)
      for (auto* b : buttons)
        EXPECT_FALSE(Overlap(bar->ScreenRect(), b->ScreenRect())) << where << ": a bar under a button";
    // The context buttons stay out from under the top bar, the key row
    // (230 px) and the banner (110 px).
    for (auto* b : buttons) {
      const eng::Rect r = b->ScreenRect();
      EXPECT_TRUE(r.yMin() >= 109.9f && r.yMax() <= 1050.1f && r.xMin() >= -0.1f && r.xMax() <= 720.1f)
          << where << ": " << b->gameObject().name() << " under a bar at " << r.x << ", " << r.y;
    }
    // No two active buttons of any canvas lie on one another (a button's own
    // parts aside), and each is a finger's size.
    const auto all = AllButtons();
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        if (Nested(all[i]->transform(), all[j]->transform())) continue;
        EXPECT_FALSE(Overlap(all[i]->GetComponent<eng::RectTransform>()->ScreenRect(),
                             all[j]->GetComponent<eng::RectTransform>()->ScreenRect()))
            << where << ": " << all[i]->gameObject().name() << " and " << all[j]->gameObject().name() << " overlap";
      }
    for (eng::Button* b : all) {
      const eng::Rect r = b->GetComponent<eng::RectTransform>()->ScreenRect();
      EXPECT_GE(r.width, kMinTouch) << where << " " << b->gameObject().name();
      EXPECT_GE(r.height, kMinTouch) << where << " " << b->gameObject().name();
    }
    return static_cast<int>(buttons.size());
  }
  void Settle(const std::string& where, int frames, int& most) {
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      most = std::max(most, CheckFrame(where));
    }
  }
};

TEST_F(ButtonsTest, NoTwoButtonsOverlapAndAllAreBigEnoughInEveryLevelsPlay) {
  GameConfig::playerData().unlockedSkillClear = true;  // the clean button shows too
  int most = 0;
  for (int level = 1; level <= 30; ++level) {
    const std::string where = "level " + std::to_string(level);
    Load("Level_" + std::to_string(level));
    Frames(2);
    UiManager::instance->play();
    // A few seconds of play, walking up and back, the crew going about its tasks.
    for (const float v : {1.0f, -1.0f}) {
      input().SetJoystickAxes(0, v);
      Settle(where, 90, most);
    }
    input().SetJoystickAxes(0, 0);
    PlayerController& me = *PlayerController::instance;
    auto crew = world().FindObjectsOfType<NpcController>();
    auto doors = world().FindObjectsOfType<DoorController>();
    auto vents = world().FindObjectsOfType<VentController>();
    // By a door with two crewmates close by, one of them dead: door, kill and clean buttons at once.
    for (std::size_t d = 0; d < doors.size() && d < 3; ++d) {
      const eng::Vec3 at = doors[d]->transform().position();
      me.transform().SetPosition(at + eng::Vec3{0.3f, 0, 0.3f});
      if (crew.size() >= 2) {
        crew[0]->transform().SetPosition(at + eng::Vec3{0.6f, 0, -0.2f});
        crew[1]->transform().SetPosition(at + eng::Vec3{-0.5f, 0, 0.3f});
      }
      Settle(where + " door " + std::to_string(d), 8, most);
    }
    for (std::size_t v = 0; v < vents.size() && v < 2; ++v) {
      const eng::Vec3 at = vents[v]->transform().position();
      me.transform().SetPosition(at);
      if (!crew.empty()) crew[0]->transform().SetPosition(at + eng::Vec3{0.7f, 0, 0});
      Settle(where + " vent " + std::to_string(v), 8, most);
    }
  }
  EXPECT_GE(most, 2) << "the scan never showed two context buttons at once";
}

TEST_F(ButtonsTest, EachActionHasItsOwnColourAndTheDoorIconFollowsTheDoor) {
  Load("Level_6");  // the first level with doors
  Frames(2);
  UiManager::instance->play();
  Frames(2);
  // Level 6 has doors that start open and doors that start shut.
  std::set<std::string> shown;
  for (DoorController* door : world().FindObjectsOfType<DoorController>()) {
    if (!door->canOpen) continue;
    PlayerController::instance->transform().SetPosition(door->transform().position() + eng::Vec3{0.3f, 0, 0.3f});
    Frames(4);
    eng::Button* doorButton = PlayerController::instance->playerButtonController->button.Get();
    ASSERT_TRUE(doorButton);
    auto* icon = doorButton->transform().Find("Icon")->gameObject().GetComponent<eng::Image>();
    EXPECT_EQ(icon->sprite.name(), door->isOpen() ? "UI/Icon/open door" : "UI/Icon/closed door");
    shown.insert(icon->sprite.name());
    PlayerController::instance->transform().SetPosition({100, 0, 100});
    Frames(3);
  }
  EXPECT_EQ(shown.size(), 2u) << "both looks were seen";

  // The faces of the different actions differ.
  std::set<std::tuple<int, int, int>> faces;
  for (const char* action : {"knife", "clear", "vent", "open door", "scare"}) {
    eng::Ref<eng::Button> b = game::CreateOverlayButton(world(), action);
    ASSERT_TRUE(b);
    const eng::Color c = b->transform().Find("Face")->gameObject().GetComponent<eng::Image>()->color;
    faces.insert({static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
  }
  EXPECT_EQ(faces.size(), 5u);
}

}  // namespace

namespace {

// Every hidden object of the scene under `root` with that name.
eng::GameObject* FindAnywhere(eng::Transform& root, const std::string& name) {
  if (root.gameObject().name() == name) return &root.gameObject();
  for (eng::Transform* c : root.children())
    if (eng::GameObject* o = FindAnywhere(*c, name)) return o;
  return nullptr;
}

TEST_F(ButtonsTest, TheLesserChoicesAreRealButtonsAndPowerRetryShowsItsVideo) {
  Load("Level_1");
  Frames(2);
  eng::Transform& ui = world().Find("UI")->transform();
  for (const char* name : {"LoseIt", "NoThanks", "LaterButton"}) {
    eng::GameObject* o = FindAnywhere(ui, name);
    ASSERT_TRUE(o) << name;
    const eng::Rect r = o->GetComponent<eng::RectTransform>()->rect();
    EXPECT_GE(r.width, kMinTouch) << name;
    EXPECT_GE(r.height, kMinTouch) << name;
    const auto* back = o->GetComponent<eng::Image>();
    ASSERT_TRUE(back) << name;
    EXPECT_GT(back->color.a, 0.5f) << name << " is drawn as a button, not a bare caption";
  }
  GameConfig::loseCount = 5;
  Load("EjectScene");
  Frames(2);
  eng::GameObject* power = world().Find("UI/PowerRetry");
  ASSERT_TRUE(power) << "shown after enough losses";
  EXPECT_TRUE(FindAnywhere(power->transform(), "VideoIcon")) << "the video mark";
  EXPECT_GE(power->GetComponent<eng::RectTransform>()->ScreenRect().height, kMinTouch);
}

}  // namespace
