// The weapon upgrade screen, through the level's real screens and the
// pointer: the cards of the weapons held, upgrades for money and for videos,
// the buttons gone at the top level, a missing picture, and choosing the
// weapon to hold.
#include <algorithm>
#include <string>

#include "Level/HandController.h"
#include "UI/UpgradeItems/UpgradeItemControl.h"
#include "UI/UpgradeItems/UpgradeItemsControl.h"
#include "UI/UpgradeItems/UpgradeItemsListControl.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "shop_support.h"

namespace {

// Works on the weapon cards by tapping them, then compares the player's entry for the weapon, the
// card's price, video count, bar and picture, and the model the impostor holds.
class UpgradeTest : public shoptest::ShopFixture {
 protected:
  // Level 10, where the upgrades open; with the gun too when asked.
  void OpenUpgrades(int money, bool withGun, bool enableAds = false) {
    // Levels count from 0 here, so 9 opens the scene Level_10. The gun is unlocked before the
    // screen is opened, so the row already has both weapons when it is first shown.
    Open(money, enableAds, 9);
    if (withGun) Items().UnlockGun();
    ASSERT_TRUE(Click("UI/StartGame/UpgradeButton"));
    Frames(2);
    ASSERT_TRUE(Screen().gameObject().activeInHierarchy());
  }
  UpgradeItemsControl& Screen() { return *world().FindObjectOfType<UpgradeItemsControl>(true); }
  UpgradeItemsListControl& Row() { return *world().FindObjectOfType<UpgradeItemsListControl>(true); }
  // Dereferences the lookup directly, and the lookup finds active objects only, so call it only
  // while the upgrade screen is shown and the weapon has a card.
  UpgradeItemControl& Card(const std::string& id) { return *Object(id)->GetComponent<UpgradeItemControl>(); }
  // The player's own progress with the weapon, as opposed to the catalog data from Item. It is a
  // live reference, so writing to it changes the profile.
  PlayerItem& Entry(const std::string& id) { return *Items().GetItem(id); }
  // True only when both buttons show.
  bool Buttons(const std::string& id) { return Active(id + "/buyButton") && Active(id + "/viewVideoButton"); }
  // The share of the videos for the next level already counted: one of two gives 0.5.
  float Bar(const std::string& id) { return Card(id).upgradeSlider->value(); }
};

TEST_F(UpgradeTest, AProfileWithOnlyTheKnifeShowsOneSelectedCardAndTheHand) {
  OpenUpgrades(0, false);
  ASSERT_EQ(Row().items.size(), 1u);
  EXPECT_EQ(Row().selectItem(), &Card("knife"));
  EXPECT_EQ(Card("knife").selectedImage->sprite, eng::Sprites::Load("UI/frame2"));
  EXPECT_EQ(Card("knife").itemImage->sprite, eng::Sprites::Load("UI/Upgrade/knife/0"));
  EXPECT_EQ(TextOf("knife/buyButton"), "400");
  EXPECT_EQ(TextOf("knife/viewVideoButton"), "2");
  EXPECT_FLOAT_EQ(Bar("knife"), 0);
  EXPECT_EQ(TextOf("UI/UpgradeItems/TopBar/Wallet/moneyText"), "0");
  ASSERT_TRUE(HandController::instance);
  EXPECT_TRUE(HandController::instance->gameObject().activeSelf()) << "the hand shows while the cards do";
  // Two cards' width to the row, whatever the number of cards.
  const float row = Row().GetComponent<eng::RectTransform>()->size().x;
  // Two edges and one gap of 24 each are taken off before halving, so a row 472 wide would give
  // cards of 200. A single card must not stretch to fill the row.
  EXPECT_NEAR(Card("knife").GetComponent<eng::RectTransform>()->size().x, (row - 24 - 24 - 24) / 2, 0.5f);

  ASSERT_TRUE(Click("UI/UpgradeItems/TopBar/backButton"));
  Frames(1);
  EXPECT_TRUE(Active("UI/StartGame"));
  // Leaving the screen has to hide the hand again, or it would stay over the start screen.
  EXPECT_FALSE(HandController::instance->gameObject().activeSelf());
}

TEST_F(UpgradeTest, MoneyRaisesTheLevelAndKeepsTheCountedVideos) {
  OpenUpgrades(1000, false);
  // The video comes first so that the purchase has some progress to preserve: one of the two
  // videos is counted before any money is spent.
  ASSERT_TRUE(Click("knife/viewVideoButton"));
  Frames(1);
  EXPECT_EQ(Entry("knife").upgradeNumber, 1);
  EXPECT_FLOAT_EQ(Bar("knife"), 0.5f);
  EXPECT_EQ(TextOf("knife/viewVideoButton"), "1");
  Quiet();
  ASSERT_TRUE(Click("knife/buyButton"));
  Frames(1);
  EXPECT_EQ(Entry("knife").level, 1);
  EXPECT_EQ(Entry("knife").upgradeNumber, 1) << "the video already counted stays";
  // The first level costs 400, so 1000 becomes 600. The next one costs 800, which the remaining
  // money can't cover, and that sets up the refusal below.
  EXPECT_EQ(Profile().money, 600);
  EXPECT_EQ(Saved().value("money", -1), 600);
  EXPECT_TRUE(Sound("Buy").isPlaying());
  EXPECT_EQ(TextOf("knife/buyButton"), "800");
  EXPECT_EQ(TextOf("knife/viewVideoButton"), "1");
  EXPECT_FLOAT_EQ(Bar("knife"), 0.5f);
  EXPECT_EQ(Card("knife").itemImage->sprite, eng::Sprites::Load("UI/Upgrade/knife/1"));
  EXPECT_EQ(Shown("Knife"), "KnifeLevel1") << "the impostor holds the upgraded knife";
  EXPECT_EQ(TextOf("UI/UpgradeItems/TopBar/Wallet/moneyText"), "600");

  // The Buy sound of the successful purchase has to end first, otherwise the silence expected
  // after the refused tap could not be told from its tail.
  Quiet();
  ASSERT_TRUE(Click("knife/buyButton"));  // 800 asked, 600 held
  Frames(1);
  EXPECT_EQ(Entry("knife").level, 1);
  EXPECT_EQ(Profile().money, 600);
  EXPECT_FALSE(Sound("Buy").isPlaying());
  EXPECT_FALSE(Sound("Mouse Click").isPlaying());
}

// The second tap both reaches the two videos needed and raises the level, so the count is back at
// 0 and the button asks for 2 again. No further tap is needed to claim the level.
TEST_F(UpgradeTest, VideosRaiseTheLevelInTheTapThatCompletesThem) {
  OpenUpgrades(0, false);
  ASSERT_TRUE(Click("knife/viewVideoButton"));
  Frames(1);
  ASSERT_TRUE(Click("knife/viewVideoButton"));
  Frames(1);
  EXPECT_EQ(Entry("knife").level, 1);
  EXPECT_EQ(Entry("knife").upgradeNumber, 0);
  EXPECT_FLOAT_EQ(Bar("knife"), 0);
  EXPECT_EQ(TextOf("knife/viewVideoButton"), "2");
  EXPECT_EQ(Card("knife").itemImage->sprite, eng::Sprites::Load("UI/Upgrade/knife/1"));
  EXPECT_EQ(Saved()["items"][0].value("level", -1), 1);
  EXPECT_EQ(adScreen().rewardedVideos, 0);
}

TEST_F(UpgradeTest, TheButtonsGoAtTheTopLevel) {
  OpenUpgrades(100000, false);
  const int maxLevel = Item("knife")->maxLevel;
  // The art and model names expected below end in 4, so the test stops here if the catalog's limit
  // changes.
  ASSERT_EQ(maxLevel, 5);
  // Levels run from 0 to maxLevel - 1, so a limit of 5 takes four purchases: 0 to 1, 1 to 2, 2 to
  // 3 and 3 to 4. The buttons must still be there before each one.
  for (int level = 0; level < maxLevel - 1; ++level) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(Buttons("knife"));
    ASSERT_TRUE(Click("knife/buyButton"));
    Frames(2);
  }
  EXPECT_EQ(Entry("knife").level, 4);
  EXPECT_FALSE(Buttons("knife")) << "level maxLevel - 1 is the top";
  EXPECT_EQ(Card("knife").itemImage->sprite, eng::Sprites::Load("UI/Upgrade/knife/4"));
  EXPECT_EQ(Shown("Knife"), "KnifeLevel4");
}

TEST_F(UpgradeTest, AMissingPictureIsLoggedAndTheCardKeepsItsPicture) {
  OpenUpgrades(0, false);
  const eng::Sprite before = Card("knife").itemImage->sprite;
  Entry("knife").level = 7;  // a level the art has no picture for
  // Capturing starts after the level is changed and right before the one redraw made by hand, so
  // exactly one message is expected.
  eng::LogCapture log;
  Card("knife").UpdateUIState();
  EXPECT_EQ(Card("knife").itemImage->sprite, before);
  EXPECT_EQ(log.Count("null sprite: knife/7"), 1);
}

TEST_F(UpgradeTest, SelectingTheOtherWeaponHoldsItAndSavesIt) {
  OpenUpgrades(0, true);
  ASSERT_EQ(Row().items.size(), 2u);
  EXPECT_EQ(Row().selectItem(), &Card("knife"));
  EXPECT_EQ(Loadout().weapon, "knife");
  ASSERT_TRUE(Click("gun/itemSelector"));
  Frames(1);
  EXPECT_EQ(Row().selectItem(), &Card("gun"));
  EXPECT_EQ(Loadout().weapon, "gun");
  EXPECT_EQ(SavedSlot("weapon"), "gun");
  EXPECT_EQ(Card("gun").selectedImage->sprite, eng::Sprites::Load("UI/frame2"));
  EXPECT_EQ(Card("knife").selectedImage->sprite, eng::Sprites::Load("UI/frame1"));
  EXPECT_EQ(Shown("Gun"), "GunLevel0");
  // An empty result means that no model shows under the knife's anchor: the two weapons are never
  // held together here.
  EXPECT_EQ(Shown("Knife"), "");
  EXPECT_EQ(PlayerController::instance->weaponType, WEAPON_TYPE::GUN);

  // Tapping the held one again clicks and changes nothing.
  const std::string saved = store().GetString(PlayerData::SAVE_KEY);
  // Ends the sound of the first selection, so the click heard below can only come from the second
  // tap.
  Quiet();
  ASSERT_TRUE(Click("gun/itemSelector"));
  Frames(1);
  EXPECT_TRUE(Sound("Mouse Click").isPlaying());
  EXPECT_EQ(store().GetString(PlayerData::SAVE_KEY), saved);
  // A video for the knife makes the knife the held weapon first.
  ASSERT_TRUE(Click("knife/viewVideoButton"));
  Frames(1);
  EXPECT_EQ(Loadout().weapon, "knife");
  EXPECT_EQ(Entry("knife").upgradeNumber, 1);
}

// Selecting the weapon and logging the event do not depend on an ad being available, but the video
// count does. The gun therefore ends up held with its count still at 0.
TEST_F(UpgradeTest, WithAdsOnButNoVideoTheTapSelectsAndLogsOnly) {
  OpenUpgrades(0, true, true);
  ads().SetMode(eng::AdMode::Unavailable);
  ASSERT_TRUE(Click("gun/viewVideoButton"));
  Frames(1);
  EXPECT_EQ(Loadout().weapon, "gun");
  EXPECT_EQ(Entry("gun").upgradeNumber, 0);
  const auto names = AnalyticsNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Upgrade_Weapon_Ads"), names.end());
}

// With ads on, a video counts toward the next level only when it is watched
// to the end.
TEST_F(UpgradeTest, WithAdsOnAVideoCountsOnlyWhenWatchedToTheEnd) {
  // Each row pairs how the ad ends with the videos then counted and the text left on the button: 2
  // - 0 = 2 when closed early, 2 - 1 = 1 when completed.
  const struct {
    eng::AdMode mode;
    int counted;
    const char* left;
  } cases[] = {
      {eng::AdMode::Close, 0, "2"},
      {eng::AdMode::Complete, 1, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counted);
    // Rebuilds the game between cases, so a video counted in one can't carry over into the next.
    TearDown();
    SetUp();
    OpenUpgrades(0, true, true);
    ads().SetMode(c.mode);
    ASSERT_TRUE(Click("knife/viewVideoButton"));
    Seconds(1);
    EXPECT_EQ(Entry("knife").upgradeNumber, c.counted);
    EXPECT_EQ(TextOf("knife/viewVideoButton"), c.left);
  }
}

}  // namespace

namespace {

// A level out of reach: dimmed, "Not enough coins" at a tap, nothing bought.
// The card shows what the next level gives, its look, while one is left.
TEST_F(UpgradeTest, APriceOutOfReachSaysSoAndTheCardShowsTheNextLevelsLook) {
  OpenUpgrades(399, false);  // the knife's first level costs 400
  // The same card is used to the end of the test, so it has to refresh in place after each
  // purchase.
  UpgradeItemControl& knife = Card("knife");
  EXPECT_LT(knife.buyButton->colors.normal.a, 1.0f);
  ASSERT_TRUE(Active("knife/NextLevel"));
  // The preview is one level ahead of the entry: picture 1 at level 0, then picture 2 once level 1
  // is bought.
  EXPECT_EQ(knife.nextLevelImage->sprite, eng::Sprites::Load("UI/Upgrade/knife/1"));
  ASSERT_TRUE(Click("knife/buyButton"));
  Frames(2);
  EXPECT_TRUE(Active("UI/UpgradeItems/TapNote"));
  EXPECT_EQ(TextOf("UI/UpgradeItems/TapNote/Text"), "Not enough coins");
  EXPECT_EQ(Entry("knife").level, 0);
  EXPECT_EQ(Profile().money, 399);
  Profile().SetMoney(100000);
  // Checked without running a frame, so the price must react to the money change directly.
  EXPECT_EQ(knife.buyButton->colors.normal.a, 1.0f);
  ASSERT_TRUE(Click("knife/buyButton"));
  Frames(1);
  EXPECT_EQ(knife.nextLevelImage->sprite, eng::Sprites::Load("UI/Upgrade/knife/2"));
  // One level has been bought already, so these three purchases take the knife from level 1 to 4,
  // the top.
  for (int level = 2; level <= 4; ++level) {
    ASSERT_TRUE(Click("knife/buyButton"));
    Frames(1);
  }
  EXPECT_EQ(Entry("knife").level, 4);
  EXPECT_FALSE(Active("knife/NextLevel")) << "at the top level nothing is next";
}

}  // namespace
