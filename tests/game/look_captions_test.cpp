// Every screen as a player sees it (the loss and reward screens, the chests
// with their keys spent, the popups, the shop with its rows scrolled, the
// upgrades, the card after the last level): no caption runs out of its own
// rectangle (wraps into the art around it), no caption lies on a button that
// is not its own, no button lies under the banner (not even in part), and
// every button is at least 48 dp (7 % of the screen's short side: 50.4 of
// 720 pixels). A button scrolled out of its list's view is not seen, and
// the part of one a list clips is not either. Rectangles are the on-screen
// ones the scripted driver reports as `size`.
#include <string>
#include <vector>

#include "MiniGame/MiniGameManager.h"
#include "MiniGame/MiniGameUIController.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "UI/ItemUnlocked/UnlockType.h"
#include "UI/StartGame/LevelsDoneCard.h"
#include "UI/TopPrize/ChestControl.h"
#include "UI/TopPrize/TopPrizeControl.h"
#include "engine/core/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "win_support.h"

namespace {

using wintest::WinFixture;

constexpr float kMinTouch = 50.4f;

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Where a text's lines are drawn on screen: the block of its lines, wrapped
// at its rectangle's width, placed in it by its alignment (it may run out).
eng::Rect Ink(const eng::Text& t) {
  const eng::RectTransform& rt = *t.rectTransform();
  const eng::Rect local = rt.rect(), s = rt.ScreenRect();
  const float scale = local.width > 0 ? s.width / local.width : 1;
  const float w = (t.wrap ? std::min(t.PreferredWidth(), local.width) : t.PreferredWidth()) * scale;
  const float h = t.PreferredHeight() * scale;
  const float x = s.x + (s.width - w) * eng::HorizontalFraction(t.alignment);
  const float top = s.yMax() - (s.height - h) * eng::VerticalFractionFromTop(t.alignment);
  return {x, top - h, w, h};
}

// Every shown button of the scene dump, with the `size` the driver reports.
void DumpedButtons(const eng::json::Json& o, bool parentActive,
                   std::vector<std::pair<std::string, eng::json::Json>>& out) {
  const bool active = parentActive && o.value("active", false);
  if (!active) return;
  for (const auto& c : o["components"])
    if (c == "Button") out.emplace_back(o.value("name", ""), o.value("size", eng::json::Json()));
  if (o.contains("children"))
    for (const auto& child : o["children"]) DumpedButtons(child, true, out);
}

// What of `r` shows through the lists that clip it (empty when nothing does).
eng::Rect Clipped(const eng::Transform& t, eng::Rect r) {
  for (const eng::Transform* p = t.parent(); p; p = p->parent()) {
    if (!p->gameObject().GetComponent<eng::RectMask2D>()) continue;
    const eng::Rect m = p->gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
    const float x0 = std::max(r.xMin(), m.xMin()), x1 = std::min(r.xMax(), m.xMax());
    const float y0 = std::max(r.yMin(), m.yMin()), y1 = std::min(r.yMax(), m.yMax());
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  return r;
}

bool Within(const eng::Transform* t, const eng::Transform& ancestor) {
  for (; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

class CaptionsTest : public WinFixture {
 protected:
  // Checks what `screen` shows now.
  void Check(const std::string& where, const eng::Transform& screen) {
    eng::Canvas::ForceUpdateCanvases(world());
    std::vector<eng::Button*> buttons;
    for (eng::Button* b : world().FindObjectsOfType<eng::Button>())
      if (b->gameObject().activeInHierarchy() && !b->gameObject().destroying() && Within(&b->transform(), screen))
        buttons.push_back(b);
    // The banner, once shown by the first play, stays over the bottom of every
    // screen: the bottom 110 pixels are the ad's.
    const eng::Rect bannerRect{0, 0, 720, 110};
    for (eng::Button* b : buttons) {
      const eng::Rect r = b->GetComponent<eng::RectTransform>()->ScreenRect();
      const std::string name = where + " " + b->gameObject().name();
      EXPECT_GE(r.width, kMinTouch) << name;
      EXPECT_GE(r.height, kMinTouch) << name;
      const eng::Rect seen = Clipped(b->transform(), r);
      if (seen.width <= 0 || seen.height <= 0) continue;  // scrolled out of view
      EXPECT_FALSE(Overlap(seen, bannerRect)) << name << " under the banner: its bottom at " << seen.yMin();
      ++buttonsSeen;
    }
    // The same sizes as the scripted driver reads them.
    std::vector<std::pair<std::string, eng::json::Json>> dumped;
    const eng::json::Json dump = DumpScene();
    ASSERT_TRUE(dump.is_object());
    for (const auto& o : dump["objects"]) DumpedButtons(o, true, dumped);
    for (const auto& [name, size] : dumped) {
      ASSERT_TRUE(size.is_array()) << where << " " << name << " has no size";
      EXPECT_GE(size[0].get<double>(), kMinTouch) << where << " " << name;
      EXPECT_GE(size[1].get<double>(), kMinTouch) << where << " " << name;
    }
    int texts = 0;
    for (eng::Text* t : world().FindObjectsOfType<eng::Text>()) {
      if (!t->gameObject().activeInHierarchy() || t->text.empty() || t->color.a <= 0 ||
          !Within(&t->transform(), screen))
        continue;
      const eng::Rect shown = Clipped(t->transform(), t->rectTransform()->ScreenRect());
      if (shown.width <= 0 || shown.height <= 0) continue;  // scrolled out of view
      ++texts;
      const std::string name = where + " \"" + t->text + "\" (" + t->gameObject().name() + ")";
      const eng::Rect ink = Ink(*t), box = t->rectTransform()->ScreenRect();
      EXPECT_LE(ink.height, box.height + 1) << name << " runs out of its rectangle: " << t->Lines().size() << " lines";
      EXPECT_LE(ink.width, box.width + 1) << name << " runs out of its rectangle";
      for (eng::Button* b : buttons) {
        if (Within(&t->transform(), b->transform())) continue;  // its own button
        EXPECT_FALSE(Overlap(ink, b->GetComponent<eng::RectTransform>()->ScreenRect()))
            << name << " lies on the button " << b->gameObject().name() << ": drawn over " << ink.x << ", " << ink.y
            << " " << ink.width << " x " << ink.height << ", the button "
            << b->GetComponent<eng::RectTransform>()->ScreenRect().x << ", "
            << b->GetComponent<eng::RectTransform>()->ScreenRect().y << " "
            << b->GetComponent<eng::RectTransform>()->ScreenRect().width;
      }
    }
    EXPECT_GT(texts, 0) << where;
    Shot("captions_" + where);
  }
  eng::Vec2 Centre(const std::string& path) {
    eng::Canvas::ForceUpdateCanvases(world());
    eng::GameObject* o = world().Find(path);
    return o ? o->GetComponent<eng::RectTransform>()->ScreenCenter() : eng::Vec2{};
  }
  int buttonsSeen = 0;
  const eng::Transform& Screen(const eng::Ref<eng::Component>& c) { return c->transform(); }
  template <class View>
  const eng::Transform& Screen(const eng::Ref<View>& c) {
    return c->transform();
  }
};

TEST_F(CaptionsTest, TheLossScenes) {
  Use({.timeShowButton = 1});
  GameConfig::loseCount = 5;  // the power retry and its caption show
  for (const char* scene : {"EjectScene", "ReportScene"}) {
    Load(scene);
    Seconds(2);  // the retry shown and the headline typed out
    Check(scene, world().Find("UI")->transform());
  }
}

TEST_F(CaptionsTest, TheScreensAfterAWin) {
  Use({.timeShowButton = 1});
  StartLevel(3);
  // A plain win.
  Manager().win();
  Seconds(1.2);
  Check("victory", Screen(Ui().victoryCtrl));
  // A win that finishes the item: the gift, then the victory after it.
  StartLevel(3);
  GameConfig::playerData().unlockingItem->SetPercentage(80);
  Manager().win();
  Seconds(1.2);
  Check("gift", Screen(Ui().giftControl));
  ASSERT_TRUE(Click("LoseIt"));
  Seconds(1.2);
  Check("victory after a gift", Screen(Ui().victoryCtrl));
  // The chests.
  StartLevel(3);
  GameConfig::playerData().SetKeys(3);
  Manager().TopPrize();
  Seconds(1.2);
  Check("top prize", Screen(Ui().topPrizeControl));
  // The three keys spent: the video for more and, after its delay, "No thanks".
  for (int i = 0; i < 3; ++i) {
    std::vector<ChestControl*> chests;
    Ui().topPrizeControl->gameObject().GetComponentsInChildren<ChestControl>(chests);
    for (ChestControl* chest : chests)
      if (!chest->unlocked()) {
        eng::PointerEvent press;
        chest->OnPointerClick(press);
        break;
      }
    Frames(1);
  }
  ASSERT_EQ(GameConfig::playerData().numberKeys, 0);
  Seconds(1.2);
  ASSERT_TRUE(world().Find("UI/TopPrize/NoThanks")) << "shown once the keys are spent";
  Check("top prize, keys spent", Screen(Ui().topPrizeControl));
}

TEST_F(CaptionsTest, ThePopupsAndTheStartScreensRewards) {
  Use({.timeShowButton = 1});
  StartLevel(3);
  const GameData& data = GameConfig::gameData();
  Ui().UnlockWeapon(data.GetItem("gun"));
  Frames(2);
  Check("weapon popup", Screen(Ui().unlockWeaponControl));
  Ui().UnlockSkill(data.GetSkill("clear"));
  Frames(2);
  Check("skill popup", Screen(Ui().unlockSkillControl));
  Ui().ItemUnlocked(data.GetItem("hat3"), UNLOCK_TYPE::TOP_PRIZE);
  Frames(2);
  Check("item won", Screen(Ui().itemUnlockedControl));
  Ui().ItemUnlocked(data.GetItem("hat3"), UNLOCK_TYPE::LUCKY_SPIN);
  Frames(2);
  Check("item won on the wheel", Screen(Ui().itemUnlockedControl));
  Ui().StartGame();
  Frames(2);
  ASSERT_TRUE(Click("DailyRewardButton"));
  Frames(2);
  Check("daily reward", Screen(Ui().dailyRewardControl));
  Ui().StartGame();
  Frames(2);
  ASSERT_TRUE(Click("LuckySpinButton"));
  Frames(2);
  Check("lucky spin", Screen(Ui().luckySpinControl));
  Manager().ShowRatePopup();
  Frames(2);
  Check("rate us", Screen(Ui().ratePopup));
  ASSERT_TRUE(Click("LaterButton"));
  Ui().StartGame();
  Frames(2);
  ASSERT_TRUE(Click("PowersButton"));
  Frames(2);
  Check("powers", world().Find("UI/PlayerPower")->transform());
}

TEST_F(CaptionsTest, TheBonusGamesReward) {
  GameConfig::playerData().SetLevel(4);
  Load("MiniGame");
  Frames(1);
  ASSERT_TRUE(Run("joystick 0.3 0"));
  Frames(2);
  ASSERT_TRUE(MiniGameManager::instance);
  MiniGameManager::instance->numberFruits = 6;
  MiniGameManager::instance->EndGame();
  Seconds(2.2);
  auto* ui = world().FindObjectOfType<MiniGameUIController>();
  ASSERT_TRUE(ui && ui->congratulationPanel && ui->congratulationPanel->activeInHierarchy());
  Check("bonus game", ui->congratulationPanel->transform());
}

}  // namespace

namespace {

TEST_F(CaptionsTest, TheShopWithItsRowsScrolledAndTheUpgrades) {
  Use({.timeShowButton = 1});
  StartLevel(9);                           // the upgrades open
  GameConfig::playerData().SetMoney(300);  // some prices out of reach, some not
  ASSERT_TRUE(Click("ShopButton"));
  Frames(3);
  const eng::Transform& shop = Screen(Ui().playerItemsCtrl);
  Check("shop", shop);
  // Scrolled a row and a half, and on to the end of the hats.
  for (int step = 0; step < 3; ++step) {
    const eng::Vec2 second = Centre("hat4"), first = Centre("hat1");
    Drag(second, first + (first - second) * 0.5f);
    Frames(20);
    Check("shop scrolled " + std::to_string(step + 1), shop);
  }
  for (const char* tab : {"skin", "pet"}) {
    ASSERT_TRUE(Click(tab));
    Frames(3);
    Check(std::string("shop ") + tab, shop);
  }
  ASSERT_TRUE(Click("backButton"));
  Frames(2);
  ASSERT_TRUE(Click("UpgradeButton"));
  Frames(3);
  Check("upgrades", Screen(Ui().upgradeItemsCtrl));
  EXPECT_GT(buttonsSeen, 20);
}

TEST_F(CaptionsTest, TheCardAfterTheLastLevel) {
  Use({.timeShowButton = 1});
  LevelsDoneCard::MarkPending();
  StartLevel(0);
  Frames(2);
  const eng::GameObject* card = world().Find("UI/LevelsDone");
  ASSERT_TRUE(card && card->activeInHierarchy());
  Check("levels done", card->transform());
}

}  // namespace
