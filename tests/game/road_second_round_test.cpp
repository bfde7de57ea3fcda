// After the thirtieth level: the saved level starts again from the first, the
// start screen first shows the "All 30 levels done!" card once (never again
// on later launches), and the upgrades stay open when a weapon has been
// upgraded although the saved level is below their level again.
#include <gtest/gtest.h>

#include <string>

#include "Models/PlayerItem.h"
#include "Models/PlayerItemsManager.h"
#include "UI/StartGame/StartGameControl.h"
#include "engine/ui/Text.h"
#include "win_support.h"

namespace {

class SecondRoundTest : public wintest::WinFixture {
 protected:
  const eng::GameObject* Card() { return world().Find("UI/LevelsDone"); }
  bool CardShown() { return Card() && Card()->activeInHierarchy(); }
  std::string CardTitle() {
    const eng::GameObject* t = world().Find("UI/LevelsDone/Card/Title");
    return t ? t->GetComponent<eng::Text>()->text : "";
  }
  bool UpgradesLocked() {
    const eng::GameObject* lock = world().Find("UI/StartGame/UpgradeButton/Lock");
    return lock && lock->activeInHierarchy();
  }
  // The thirtieth level won and paid: the road goes back to level 1.
  void WinTheLastLevel() {
    StartLevel(29);
    Manager().win();
    Seconds(1.1);
    if (Ui().ratePopup->gameObject().activeSelf()) {
      ASSERT_TRUE(Click("LaterButton"));
    }
    ASSERT_TRUE(Click("ReciveMoneyButton"));
    ASSERT_TRUE(RunUntilScene("Level_1", 4));
    Frames(2);
  }
};

TEST_F(SecondRoundTest, TheCardShowsOnceBeforeTheSecondRound) {
  Use({});
  StartLevel(0);
  EXPECT_FALSE(CardShown()) << "not in the first round";
  WinTheLastLevel();
  EXPECT_EQ(GameConfig::playerData().level, 0);
  ASSERT_TRUE(Shown(Ui().startGameCtrl));
  ASSERT_TRUE(CardShown());
  EXPECT_EQ(CardTitle(), "All 30 levels done!");
  // The card takes the touch: play does not start behind it.
  ASSERT_TRUE(Click("UI/LevelsDone"));
  EXPECT_TRUE(Shown(Ui().startGameCtrl));
  ASSERT_TRUE(Click("PlayAgainButton"));
  EXPECT_FALSE(CardShown());
  EXPECT_TRUE(Shown(Ui().startGameCtrl));
  // Relaunched, and the start screen shown again: no card.
  GameFixture::ResetStatics();
  Load("Start");
  Frames(3);
  ASSERT_EQ(scene(), "Level_1");
  EXPECT_FALSE(CardShown());
  Manager().ShowStartUI();
  Frames(1);
  EXPECT_FALSE(CardShown());
}

TEST_F(SecondRoundTest, AClosedGameStillShowsTheCardAtTheNextLaunch) {
  Use({});
  WinTheLastLevel();
  ASSERT_TRUE(CardShown());
  GameFixture::ResetStatics();
  Load("Start");
  Frames(3);
  EXPECT_TRUE(CardShown()) << "not seen yet";
}

TEST_F(SecondRoundTest, AnUpgradedWeaponKeepsTheUpgradesOpenAfterTheWrap) {
  Use({});
  StartLevel(12);
  PlayerItem* knife = GameConfig::playerData().itemsManager()->GetItem("knife");
  ASSERT_TRUE(knife);
  EXPECT_FALSE(UpgradesLocked());
  WinTheLastLevel();
  EXPECT_TRUE(UpgradesLocked()) << "nothing upgraded yet: level 1 is below the upgrades";
  ASSERT_TRUE(Click("PlayAgainButton"));
  knife->level = 1;
  Manager().ShowStartUI();
  Frames(1);
  EXPECT_FALSE(UpgradesLocked());
  ASSERT_TRUE(Click("UpgradeButton"));
  EXPECT_TRUE(Shown(Ui().upgradeItemsCtrl));
}

}  // namespace
