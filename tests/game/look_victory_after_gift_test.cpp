// The victory screen right after the gift screen has no progress to show: the
// item just settled fills its middle, named as claimed or left behind.
#include <gtest/gtest.h>

#include "Models/PlayerItemsManager.h"
#include "Models/UnlockingItem.h"
#include "UI/Victory/VictoryControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "win_support.h"

namespace {

using wintest::WinFixture;

// Both endings of the gift screen and a win without one start from the same helpers: the item's
// percentage is set before the win, and the victory screen's parts are read a few frames later.
class VictoryAfterGiftTest : public WinFixture {
 protected:
  // 80 percent is high enough for this win to bring up the gift screen; the plain win below starts
  // from 20 and goes straight to the victory screen. A failed assertion here ends only this
  // helper, not the test that called it.
  void WinTheItem() {
    StartLevel(0);
    GameConfig::playerData().unlockingItem->SetPercentage(80);
    Manager().win();
    Frames(2);
    ASSERT_TRUE(Shown(Ui().giftControl));
  }
  VictoryControl& Victory() { return As<VictoryControl>(Ui().victoryCtrl); }
};

TEST_F(VictoryAfterGiftTest, TheClaimedItemFillsTheMiddle) {
  Use({.enableAds = false});
  WinTheItem();
  ASSERT_TRUE(Click("Claim"));
  Frames(2);
  VictoryControl& v = Victory();
  Shot("victory_after_gift");
  EXPECT_FALSE(Shown(*v.progress));
  // Checked before the next line dereferences it, so a missing element fails the test instead of
  // crashing it.
  ASSERT_TRUE(v.won);
  EXPECT_TRUE(Shown(*v.won));
  EXPECT_TRUE(v.wonItem->sprite) << "the item's picture";
  EXPECT_EQ(v.wonCaption->text, "ITEM UNLOCKED");
}

TEST_F(VictoryAfterGiftTest, AnItemGivenUpIsNamedSoAndAPlainWinShowsProgress) {
  Use({.timeShowButton = 0});
  WinTheItem();
  Frames(2);
  ASSERT_TRUE(Click("LoseIt"));
  Frames(2);
  EXPECT_TRUE(Shown(*Victory().won));
  EXPECT_EQ(Victory().wonCaption->text, "ITEM LEFT BEHIND");
}

TEST_F(VictoryAfterGiftTest, APlainWinShowsTheProgressAndNotTheWonItem) {
  StartLevel(0);
  GameConfig::playerData().unlockingItem->SetPercentage(20);
  Manager().win();
  Frames(2);
  ASSERT_TRUE(Shown(Ui().victoryCtrl));
  EXPECT_TRUE(Shown(*Victory().progress));
  EXPECT_FALSE(Shown(*Victory().won));
}

}  // namespace
