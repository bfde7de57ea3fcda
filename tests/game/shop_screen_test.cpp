// The shop, through the level's real screens and the pointer: its tabs, the
// three card states, buying with money and with videos, wearing and taking
// off, trying on and going back, and showing it again.
#include <algorithm>
#include <vector>

#include "MainGame/PetController.h"
#include "UI/GamePlayUIControl.h"
#include "UI/PlayerItems/ItemControl.h"
#include "UI/PlayerItems/ItemsGroupControl.h"
#include "UI/PlayerItems/ItemsGroupsListControl.h"
#include "UI/PlayerItems/ItemsListControl.h"
#include "UI/PlayerItems/PlayerItemsControl.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shop_support.h"

namespace {

// Drives the shop by tapping real buttons by path, then checks a result in more than one place:
// the live inventory, the worn model, the card's look and the saved profile. Trying on changes the
// model but not the loadout, so those two are read separately.
class ShopTest : public shoptest::ShopFixture {
 protected:
  // Goes in through the start screen's own button, so the shop is built the way a player gets it.
  // Items the cards should know from the start must be added between Open and that click, which is
  // why some tests call Open directly.
  void OpenShop(int money, bool enableAds = false) {
    Open(money, enableAds);
    ASSERT_TRUE(Click("UI/StartGame/ShopButton"));
    Frames(2);
    ASSERT_TRUE(Shop().gameObject().activeInHierarchy());
  }
  // The `true` lets the search find the screen while it is hidden, which the check after the back
  // button relies on. A level must be open, as the result is dereferenced unchecked.
  PlayerItemsControl& Shop() { return *world().FindObjectOfType<PlayerItemsControl>(true); }
  ItemsGroupsListControl& Tabs() { return *world().FindObjectOfType<ItemsGroupsListControl>(true); }
  // Null while the card's tab or the shop is hidden, because the lookup by path finds active
  // objects only.
  ItemControl* Card(const std::string& id) {
    eng::GameObject* o = Object(id);
    return o ? o->GetComponent<ItemControl>() : nullptr;
  }
  // What the card shows: "sale", "owned" or "worn".
  std::string State(const std::string& id) {
    // A card counts as for sale only when both of its buttons show. A card on a hidden tab has
    // none of the four buttons active and so reads as "mixed".
    const bool sale = Active(id + "/Purchase/buyButton") && Active(id + "/Purchase/viewVideoButton");
    const bool use = Active(id + "/Owned/useButton"), remove = Active(id + "/Owned/removeButton");
    if (sale && !use && !remove) return "sale";
    if (!sale && use && !remove) return "owned";
    if (!sale && !use && remove) return "worn";
    return "mixed";
  }
  // The hats fill four rows; a drag of one row up brings the third into view.
  void ScrollDownOneRow() {
    // With three cards to a row, hat4 sits right below hat1, so the distance between their centres
    // is one row. The drag covers 1.1 of it: with centres 200 pixels apart the pointer travels
    // 220. Both centres are taken before the drag, since it moves them.
    const eng::Vec2 second = Centre("hat4"), first = Centre("hat1");
    Drag(second, first + (first - second) * 0.1f);
  }
  // Names in the order of the selected tab's list, or an empty list when no tab is selected. Cards
  // already destroyed are skipped.
  std::vector<std::string> CardIds() {
    std::vector<std::string> ids;
    if (ItemsGroupControl* tab = Tabs().selectedGroup())
      for (const auto& card : tab->itemsList->items)
        if (card) ids.push_back(card->gameObject().name());
    return ids;
  }
};

TEST_F(ShopTest, OpensOnTheThreeTabsInCatalogOrderWithoutWeapons) {
  OpenShop(500);
  std::vector<std::string> tabs;
  for (const auto& tab : Tabs().groups) tabs.push_back(tab->gameObject().name());
  EXPECT_EQ(tabs, (std::vector<std::string>{"hat", "skin", "pet"}));
  ASSERT_EQ(Tabs().selectedGroup(), Tabs().groups.front().Get());
  EXPECT_EQ(Tabs().groups[0]->background->sprite, eng::Sprites::Load("UI/Shop/tab selected"));
  EXPECT_EQ(Tabs().groups[1]->background->sprite, eng::Sprites::Load("UI/Shop/tab"));
  EXPECT_EQ(Tabs().groups[2]->avatar->sprite, eng::Sprites::Load("UI/Shop/Pet"));
  // The hats for sale, the default hat left out; only the shown tab's grid is active.
  EXPECT_EQ(CardIds(), (std::vector<std::string>{"hat1", "hat2", "hat3", "hat4", "hat5", "hat6", "hat7", "hat8", "hat9",
                                                 "hat10"}));
  EXPECT_FALSE(Active("hat0"));
  EXPECT_FALSE(Active("skin1"));
  EXPECT_EQ(Card("hat3")->itemImage->sprite, eng::Sprites::Load("UI/Shop/Hat3"));
  EXPECT_EQ(TextOf("hat3/Purchase/buyButton"), "500");
  EXPECT_EQ(TextOf("hat3/Purchase/viewVideoButton"), "2");
  EXPECT_EQ(State("hat3"), "sale");
  EXPECT_EQ(TextOf("UI/PlayerItems/TopBar/Wallet/moneyText"), "500");

  // Three cards to a row and two rows to a page, fitted to the grid.
  const eng::Vec2 a = Card("hat1")->GetComponent<eng::RectTransform>()->size();
  const eng::Vec2 b = Card("hat4")->GetComponent<eng::RectTransform>()->size();
  EXPECT_EQ(a.x, b.x);
  const float viewport = Tabs().selectedGroup()->itemsList->GetComponent<eng::RectTransform>()->size().x;
  // Three cards leave two edges and two gaps of 14 each, 56 in all. A viewport 656 wide would give
  // (656 - 56) / 3 = 200 for a card.
  EXPECT_NEAR(a.x, (viewport - 14 - 14 - 14 * 2) / 3, 0.5f);

  ASSERT_TRUE(Click("UI/PlayerItems/Panel/ItemsGroups/Tabs/skin"));
  Frames(1);
  EXPECT_EQ(CardIds().size(), 10u);
  EXPECT_TRUE(Active("skin10"));
  EXPECT_FALSE(Active("hat1")) << "the hats' grid is hidden with its tab";
}

// One purchase attempt: the money held before, the item tapped, whether it ends up owned, and the
// money left.
struct BuyCase {
  const char* name;
  int money;
  const char* id;
  bool bought;
  int moneyAfter;
};

// hat1 costs 300, so the cases sit on both sides of the limit: 300 buys it and leaves 0, while 299
// is refused and stays 299.
TEST_F(ShopTest, BuyingWithEnoughMoneyAndWithTooLittle) {
  const BuyCase cases[] = {
      {"enough", 500, "hat1", true, 200},
      {"exactly the price", 300, "hat1", true, 0},
      {"too little", 299, "hat1", false, 299},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh game. The first TearDown undoes the set-up the test framework has
    // already done, and the last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    OpenShop(c.money);
    // Opening the shop was itself a click. Its sound must have ended, or the refused purchase
    // below would seem to have made one.
    Quiet();
    ASSERT_TRUE(Click(std::string(c.id) + "/Purchase/buyButton"));
    Frames(1);
    EXPECT_EQ(Profile().money, c.moneyAfter);
    EXPECT_EQ(Items().OwnedItem(c.id), c.bought);
    // Checked in the store as well as in memory, so a purchase that was never saved fails here.
    EXPECT_EQ(SavedOwned(c.id), c.bought);
    EXPECT_EQ(Saved().value("money", -1), c.moneyAfter);
    EXPECT_EQ(Sound("Buy").isPlaying(), c.bought);
    EXPECT_EQ(Sound("Mouse Click").isPlaying(), c.bought);
    EXPECT_EQ(TextOf("UI/PlayerItems/TopBar/Wallet/moneyText"), std::to_string(c.moneyAfter));
    EXPECT_EQ(State(c.id), c.bought ? "owned" : "sale");
    EXPECT_EQ(Loadout().hat, "hat0") << "buying does not put it on";
  }
}

// An entry left by a partly watched video makes the inventory refuse the
// purchase: the card still sounds and logs it, but keeps the money and the
// item as they were.
TEST_F(ShopTest, APurchaseTheInventoryRefusesTakesNoMoney) {
  OpenShop(1000);
  // One counted video leaves hat2 with an inventory entry that is added but not yet owned, the
  // state in which the purchase is refused.
  Items().CompleteViewAds(Item("hat2"));
  Frames(1);
  ASSERT_TRUE(Items().AddedItem("hat2"));
  Quiet();
  ASSERT_TRUE(Click("hat2/Purchase/buyButton"));
  Frames(1);
  EXPECT_EQ(Profile().money, 1000);
  EXPECT_FALSE(Items().OwnedItem("hat2"));
  EXPECT_EQ(Items().GetItem("hat2")->viewedVideoNumber, 1);
  EXPECT_TRUE(Sound("Buy").isPlaying());
  const auto names = AnalyticsNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Shop_Buy_Money"), names.end());
  EXPECT_EQ(State("hat2"), "sale");
  // The refusal leaves the video progress alone too: one video is counted and one is still to go.
  EXPECT_EQ(TextOf("hat2/Purchase/viewVideoButton"), "1");
}

// With ads off a tap counts as a watched video at once, without an ad being shown, as the zero
// count of rewarded videos at the end confirms.
TEST_F(ShopTest, WithAdsOffAVideoItemTakesItsNumberOfTaps) {
  OpenShop(0);
  const ItemData* hat4 = Item("hat4");
  // The loop bound and the expected texts below are written for three videos, so a change in the
  // catalog stops the test here.
  ASSERT_EQ(hat4->viewVideoNumber, 3);
  for (int tap = 1; tap <= 2; ++tap) {
    ASSERT_TRUE(Click("hat4/Purchase/viewVideoButton"));
    Frames(1);
    EXPECT_EQ(Items().GetItem("hat4")->viewedVideoNumber, tap);
    EXPECT_FALSE(Items().OwnedItem("hat4"));
    // The button counts down what is left: 2 after the first tap, 1 after the second.
    EXPECT_EQ(TextOf("hat4/Purchase/viewVideoButton"), std::to_string(3 - tap));
    EXPECT_EQ(Shown("Hats"), "Hat4") << "each video tries the hat on";
    EXPECT_EQ(Loadout().hat, "hat0");
  }
  ASSERT_TRUE(Click("hat4/Purchase/viewVideoButton"));
  Frames(1);
  EXPECT_TRUE(Items().OwnedItem("hat4"));
  EXPECT_EQ(Loadout().hat, "hat4") << "the third video puts it on";
  EXPECT_EQ(SavedSlot("hat"), "hat4");
  EXPECT_TRUE(SavedOwned("hat4"));
  EXPECT_EQ(State("hat4"), "worn");
  EXPECT_EQ(adScreen().rewardedVideos, 0);
  EXPECT_EQ(Profile().money, 0);
}

TEST_F(ShopTest, WithAdsOnAVideoCountsOnlyWhenItIsWatchedToTheEnd) {
  OpenShop(0, true);
  // An ad closed early must not even create an inventory entry, so the second attempt starts from
  // nothing and ends at one counted video, not two.
  ads().SetMode(eng::AdMode::Close);
  ASSERT_TRUE(Click("hat1/Purchase/viewVideoButton"));
  // With ads on the outcome takes more than the tap itself, so the test gives the ad a second to
  // run before looking.
  Seconds(1);
  EXPECT_FALSE(Items().AddedItem("hat1"));
  ads().SetMode(eng::AdMode::Complete);
  ASSERT_TRUE(Click("hat1/Purchase/viewVideoButton"));
  Seconds(1);
  ASSERT_TRUE(Items().AddedItem("hat1"));
  EXPECT_EQ(Items().GetItem("hat1")->viewedVideoNumber, 1);
  EXPECT_EQ(TextOf("hat1/Purchase/viewVideoButton"), "1");
}

TEST_F(ShopTest, UseAndRemovePutTheGroupsDefaultBackOn) {
  Open(0);
  // Both hats are made owned before the shop opens, so no purchase is needed and the money can
  // stay at 0.
  Items().AddItem(Item("hat8"), true);
  Items().AddItem(Item("hat5"), true);
  ASSERT_TRUE(Click("UI/StartGame/ShopButton"));
  Frames(2);
  // hat8 is in the third row and has to be scrolled into view before a tap can reach it. hat5, in
  // the second row, can still be tapped afterwards.
  ScrollDownOneRow();
  EXPECT_EQ(State("hat8"), "owned");
  ASSERT_TRUE(Click("hat8/Owned/useButton"));
  Frames(1);
  EXPECT_EQ(Loadout().hat, "hat8");
  EXPECT_EQ(SavedSlot("hat"), "hat8");
  EXPECT_EQ(Shown("Hats"), "Hat8");
  EXPECT_EQ(State("hat8"), "worn");
  EXPECT_EQ(Card("hat8")->GetComponent<eng::Image>()->sprite, eng::Sprites::Load("UI/frame2"));
  // The frame picture marks the worn card: frame2 for the one in use, frame1 for the others.
  EXPECT_EQ(Card("hat5")->GetComponent<eng::Image>()->sprite, eng::Sprites::Load("UI/frame1"));

  ASSERT_TRUE(Click("hat5/Owned/useButton"));
  Frames(1);
  EXPECT_EQ(State("hat5"), "worn");
  EXPECT_EQ(State("hat8"), "owned") << "one hat at a time";

  ASSERT_TRUE(Click("hat5/Owned/removeButton"));
  Frames(1);
  // Taking a hat off puts hat0 into the slot instead of emptying it, in memory and in the save
  // alike.
  EXPECT_EQ(Loadout().hat, "hat0");
  EXPECT_EQ(SavedSlot("hat"), "hat0");
  EXPECT_EQ(Shown("Hats"), "") << "the default hat is no hat";
  EXPECT_EQ(State("hat5"), "owned");
  EXPECT_TRUE(Items().OwnedItem("hat5"));
}

TEST_F(ShopTest, TryingOnShowsTheItemBehindTheMenuAndBackRestoresTheLoadout) {
  OpenShop(0);
  // The impostor stands in the clear window between the bar and the panel.
  const eng::Camera* camera = eng::Camera::main(world());
  ASSERT_NE(camera, nullptr);
  const eng::Vec3 p = camera->WorldToScreenPoint(PlayerController::instance->transform().position());
  const eng::Vec2 at{p.x, p.y};
  EXPECT_GT(at.x, 0);
  EXPECT_LT(at.x, eng::Screen::kWidth);
  EXPECT_FALSE(Object("UI/PlayerItems/Panel")->GetComponent<eng::RectTransform>()->ContainsScreenPoint(at));
  EXPECT_FALSE(Object("UI/PlayerItems/TopBar")->GetComponent<eng::RectTransform>()->ContainsScreenPoint(at));
  // A width of 0.76 world units has to cover more than 150 pixels, which needs a scale above
  // roughly 197 pixels per unit.
  EXPECT_GT(camera->PixelsPerUnit() * 0.38f * 2, 150) << "large enough to see what it wears";

  ScrollDownOneRow();
  ASSERT_TRUE(Click("hat8/itemImage"));  // the card, outside its buttons
  Frames(1);
  EXPECT_EQ(Shown("Hats"), "Hat8");
  EXPECT_EQ(Card("hat8")->GetComponent<eng::Image>()->sprite, eng::Sprites::Load("UI/frame2"));
  EXPECT_EQ(Card("hat2")->GetComponent<eng::Image>()->sprite, eng::Sprites::Load("UI/frame1"));
  ASSERT_TRUE(Click("UI/PlayerItems/Panel/ItemsGroups/Tabs/pet"));
  Frames(1);
  ASSERT_TRUE(Click("pet3/itemImage"));
  Frames(1);
  // A second pet is tried on without taking off the first, so the count below shows that the new
  // one replaces the old one.
  ASSERT_TRUE(Click("pet5/itemImage"));
  Frames(2);
  auto pets = world().FindObjectsOfType<PetController>();
  ASSERT_EQ(pets.size(), 1u) << "one pet at a time";
  EXPECT_EQ(pets[0]->gameObject().name(), "Pet5");
  // Both slots still hold their defaults although a hat and a pet are being shown: trying on
  // leaves the loadout alone.
  EXPECT_EQ(Loadout().hat, "hat0");
  EXPECT_EQ(Loadout().pet, "pet0");

  ASSERT_TRUE(Click("UI/PlayerItems/TopBar/backButton"));
  Frames(2);
  EXPECT_FALSE(Shop().gameObject().activeInHierarchy());
  EXPECT_TRUE(Active("UI/StartGame"));
  EXPECT_EQ(Shown("Hats"), "") << "back takes the unbought hat off";
  EXPECT_TRUE(world().FindObjectsOfType<PetController>().empty());
  EXPECT_EQ(SavedSlot("hat"), "hat0");
}

TEST_F(ShopTest, ShowingTheShopAgainRebuildsEveryTabAndCard) {
  OpenShop(500);
  // These references do not keep their objects alive. They turn false once the object is
  // destroyed, which is how the test sees that the cards were really replaced.
  eng::Ref<ItemControl> old(*Card("hat1"));
  eng::Ref<ItemsGroupControl> oldTab(*Tabs().groups.front());
  // Taken while the first set of cards is listening. If the old cards stayed subscribed, the count
  // after reopening would be higher.
  const std::size_t listeners = Items().itemChangedEvent.Count();
  ASSERT_TRUE(Click("UI/PlayerItems/TopBar/backButton"));
  Frames(1);
  ASSERT_TRUE(Click("UI/StartGame/ShopButton"));
  Frames(2);
  EXPECT_FALSE(old) << "the old cards are gone";
  EXPECT_FALSE(oldTab);
  ASSERT_NE(Card("hat1"), nullptr);
  EXPECT_EQ(Tabs().groups.size(), 3u);
  EXPECT_EQ(Items().itemChangedEvent.Count(), listeners) << "old cards stopped listening";
  ASSERT_TRUE(Click("hat1/Purchase/buyButton"));
  Frames(1);
  // One purchase takes 500 to 200, at hat1's price of 300.
  EXPECT_EQ(Profile().money, 200) << "bought once, by the new card";
}

}  // namespace

namespace {

// A price out of reach looks it and says so: dimmed, and a tap answers
// "Not enough coins" with a small shake of the price, buying nothing. Money
// that comes in brightens it again.
TEST_F(ShopTest, APriceOutOfReachIsDimmedAndATapSaysNotEnoughCoins) {
  OpenShop(299);  // the cap costs 300
  // Held as a reference to the end of the test, which works only because the card is updated in
  // place while the shop stays open.
  eng::Button& price = *Card("hat1")->buyButton;
  EXPECT_LT(price.colors.normal.a, 1.0f) << "dimmed";
  EXPECT_FALSE(Active("UI/PlayerItems/TapNote"));
  // The resting position is read before the tap, since the shake moves this same rectangle.
  const eng::Vec2 rest = price.GetComponent<eng::RectTransform>()->anchoredPosition();
  ASSERT_TRUE(Click("hat1/Purchase/buyButton"));
  // Few enough frames to catch the price in mid-shake, while the two seconds further down let both
  // the shake and the note finish.
  Frames(3);
  EXPECT_TRUE(Active("UI/PlayerItems/TapNote"));
  EXPECT_EQ(TextOf("UI/PlayerItems/TapNote/Text"), "Not enough coins");
  EXPECT_NE(price.GetComponent<eng::RectTransform>()->anchoredPosition().x, rest.x) << "it shakes";
  EXPECT_EQ(Profile().money, 299);
  EXPECT_FALSE(Items().OwnedItem("hat1"));
  EXPECT_EQ(State("hat1"), "sale");
  Seconds(2);
  EXPECT_FALSE(Active("UI/PlayerItems/TapNote")) << "a short answer";
  EXPECT_EQ(price.GetComponent<eng::RectTransform>()->anchoredPosition().x, rest.x) << "back at rest";
  // No frame runs between this call and the check, so the button has to brighten during SetMoney
  // itself.
  Profile().SetMoney(300);
  EXPECT_EQ(price.colors.normal.a, 1.0f) << "within reach now";
  ASSERT_TRUE(Click("hat1/Purchase/buyButton"));
  Frames(1);
  EXPECT_TRUE(Items().OwnedItem("hat1"));
}

}  // namespace
