// Every loss and reward screen as a player sees it: no caption runs out of
// its own rectangle (wraps into the art around it), no caption lies on a
// button that is not its own, no button lies under the banner, and every
// button is at least 48 dp (7 % of the screen's short side: 50.4 of 720
// pixels). Rectangles are the on-screen ones the scripted driver reports as
// `size`.
#include <string>
#include <vector>

#include "MiniGame/MiniGameManager.h"
#include "MiniGame/MiniGameUIController.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "UI/ItemUnlocked/UnlockType.h"
#include "engine/core/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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
    const eng::GameObject* banner = world().Find("AdCanvas/AdBanner");
    for (eng::Button* b : buttons) {
      const eng::Rect r = b->GetComponent<eng::RectTransform>()->ScreenRect();
      const std::string name = where + " " + b->gameObject().name();
      EXPECT_GE(r.width, kMinTouch) << name;
      EXPECT_GE(r.height, kMinTouch) << name;
      if (banner && banner->activeInHierarchy()) {
        EXPECT_FALSE(Overlap(r, banner->GetComponent<eng::RectTransform>()->ScreenRect()))
            << name << " under the banner";
      }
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
