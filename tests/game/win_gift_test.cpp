// The gift screen: claiming the finished item (behind a video when ads are
// on) or giving it up with the button that shows up after a delay.
#include <gtest/gtest.h>

#include "Models/PlayerItemsManager.h"
#include "Models/UnlockingItem.h"
#include "UI/Gift/GiftControl.h"
#include "engine/ui/Button.h"
#include "win_support.h"

namespace {

using wintest::Tuning;
using wintest::WinFixture;

// Plays a level to a win that completes the unlocking item, then follows the two ways out of the
// gift screen. Claiming adds the item, either at once or after a completed video, while giving it
// up leaves the inventory alone. Both ways lead to the victory screen, which picks the next item
// to unlock. Tests set the tuning before the win, so that the gift screen opens with it.
class GiftTest : public WinFixture {
 protected:
  // A win that brings the unlocking item to 100 percent.
  GiftControl& WinTheItem() {
    StartLevel(0);
    UnlockingItem& item = *GameConfig::playerData().unlockingItem;
    item.SetPercentage(80);
    // Kept by value because the victory screen replaces the unlocking item, and ownership is
    // checked after that.
    itemId_ = item.id;
    Manager().win();
    Frames(2);
    EXPECT_TRUE(Shown(Ui().giftControl));
    return As<GiftControl>(Ui().giftControl);
  }
  bool Owned() const { return GameConfig::playerData().itemsManager()->OwnedItem(itemId_); }
  bool VictoryShown() const { return Shown(Ui().victoryCtrl); }

  std::string itemId_;
};

TEST_F(GiftTest, ClaimWithAdsOffAddsTheItemAndShowsTheVictoryScreen) {
  Use({.enableAds = false});
  GiftControl& g = WinTheItem();
  Shot("gift");
  ASSERT_FALSE(Owned());
  ASSERT_TRUE(Click("Claim"));
  // No frame has passed since the click: with ads off the item is added within it.
  EXPECT_TRUE(Owned());
  EXPECT_FALSE(g.loseIt->interactable);
  Frames(1);
  EXPECT_TRUE(VictoryShown());
  EXPECT_NE(GameConfig::playerData().unlockingItem->id, itemId_) << "the victory screen picked a new item";
}

TEST_F(GiftTest, LoseItComesAfterTheDelayAndLeavesTheInventoryAlone) {
  Use({.timeShowButton = 2});
  GiftControl& g = WinTheItem();
  Seconds(1.5);
  EXPECT_FALSE(g.loseIt->gameObject().activeSelf()) << "until the delay only the claim button leads on";
  // The total is now about 2.1 seconds, just past the delay of 2.
  Seconds(0.6);
  ASSERT_TRUE(Shown(*g.loseIt));
  ASSERT_TRUE(Click("LoseIt"));
  Frames(1);
  EXPECT_FALSE(Owned());
  EXPECT_TRUE(VictoryShown());
  EXPECT_NE(GameConfig::playerData().unlockingItem->id, itemId_);
}

TEST_F(GiftTest, ClaimBehindACompletedVideoResetsThePacing) {
  Use({.enableAds = true});
  ads().Initialize();
  ads().SetMode(eng::AdMode::Complete);
  GameConfig::numberPlayLevel = 2;
  WinTheItem();
  ASSERT_TRUE(Click("Claim"));
  EXPECT_FALSE(Owned()) << "the reward waits for the video's answer";
  Frames(2);
  EXPECT_TRUE(Owned());
  // Started at 2, so the zero shows that the completed video reset it.
  EXPECT_EQ(GameConfig::numberPlayLevel, 0);
  EXPECT_TRUE(VictoryShown());
}

TEST_F(GiftTest, AnUnfinishedOrUnavailableVideoLeavesTheScreenAsItWas) {
  Use({.enableAds = true});
  ads().Initialize();
  for (eng::AdMode mode : {eng::AdMode::Close, eng::AdMode::Unavailable}) {
    ads().SetMode(mode);
    GameConfig::numberPlayLevel = 2;
    // Each pass starts the level and wins again, so the second mode gets a fresh gift screen.
    GiftControl& g = WinTheItem();
    ASSERT_TRUE(Click("Claim"));
    Frames(2);
    EXPECT_FALSE(Owned());
    // Neither answer counts as a watched video, so the value set above must survive.
    EXPECT_EQ(GameConfig::numberPlayLevel, 2);
    EXPECT_TRUE(Shown(Ui().giftControl));
    EXPECT_TRUE(g.loseIt->interactable);
  }
}

}  // namespace
