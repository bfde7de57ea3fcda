// Small layout faults that must stay away: what sits close on a screen
// keeps clear of its neighbour, the start screen shows the coins, and the
// first level's "Drag to move" stands clear of the joystick's ring.
#include <gtest/gtest.h>

#include "UI/InGame/FirstLevelHint.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "win_support.h"

namespace {

class ClearancesTest : public wintest::WinFixture {
 protected:
  eng::Rect RectOf(const std::string& path) {
    eng::Canvas::ForceUpdateCanvases(world());
    eng::GameObject* o = world().Find(path);
    EXPECT_TRUE(o) << path;
    return o ? o->GetComponent<eng::RectTransform>()->ScreenRect() : eng::Rect{};
  }
  // The gap between two rectangles, negative when they overlap.
  static float Gap(const eng::Rect& a, const eng::Rect& b) {
    const float dx = std::max(b.x - a.xMax(), a.x - b.xMax());
    const float dy = std::max(b.y - a.yMax(), a.y - b.yMax());
    return std::max(dx, dy);
  }
};

TEST_F(ClearancesTest, NeighboursKeepClearOfEachOther) {
  StartLevel(0);
  EXPECT_GT(Gap(RectOf("UI/StartGame/MoneyBar"), RectOf("UI/StartGame/Title")), 0) << "start screen";
  Manager().ShowRatePopup();
  Frames(2);
  // The slab's lip reaches a little below its rectangle.
  EXPECT_GE(Gap(RectOf("UI/RatePopup/Panel/RateButton"), RectOf("UI/RatePopup/Panel/LaterButton")), 18);
  Ui().ratePopup->gameObject().SetActive(false);
  Manager().win();
  Frames(2);
  ASSERT_TRUE(Shown(Ui().victoryCtrl));
  EXPECT_GE(Gap(RectOf("UI/Victory/MoneyBar"), RectOf("UI/Victory/Title")), 12);
}

TEST_F(ClearancesTest, TheStartScreenShowsTheCoinsAndCountsThemUp) {
  GameConfig::playerData().money = 1234;
  StartLevel(0);
  const eng::Text* money = world().Find("UI/StartGame/MoneyBar/Money")->GetComponent<eng::Text>();
  EXPECT_EQ(money->text, "1234");
  GameConfig::playerData().SetMoney(1300);
  Seconds(1);
  EXPECT_EQ(money->text, "1300");
}

TEST_F(ClearancesTest, DragToMoveStandsAboveTheRingOfAStickHeldOverIt) {
  StartLevel(0);
  Manager().play();
  Frames(2);
  const eng::Rect rest = RectOf("UI/InGame/DragToMove");
  const eng::Joystick& stick = *world().FindObjectOfType<eng::Joystick>();
  input().InjectPointerDown(rest.center() + eng::Vec2{-120, -20});
  Frames(2);
  ASSERT_TRUE(stick.isHeld());
  const eng::Rect held = RectOf("UI/InGame/DragToMove");
  EXPECT_GE(held.y, stick.center().y + stick.radius) << "the words sit above the ring";
  input().InjectPointerUp(rest.center() + eng::Vec2{-120, -20});
  Frames(2);
  EXPECT_EQ(RectOf("UI/InGame/DragToMove"), rest) << "and go back when it is let go";

  input().InjectPointerDown({360, 900});  // high on the screen: far from the words
  Frames(2);
  EXPECT_EQ(RectOf("UI/InGame/DragToMove"), rest);
  input().InjectPointerUp({360, 900});
}

}  // namespace
