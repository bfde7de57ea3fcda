// The top prize chests: keys spent one per chest, one prize chest, money
// chests, the video for 3 more keys, the automatic end after the second
// run-out, and the two ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Models/ItemData.h"
#include "Models/PlayerItemsManager.h"
#include "UI/ItemUnlocked/ItemUnlockedControl.h"
#include "UI/TopPrize/ChestControl.h"
#include "UI/TopPrize/TopPrizeControl.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "win_support.h"

namespace {

using wintest::Tuning;
using wintest::WinFixture;

// Opens the chest screen straight from a level and sorts its chests into the prize and the money
// ones, so the tests can pick by content although the prize may lie anywhere in the grid.
class TopPrizeTest : public WinFixture {
 protected:
  // The keys are set before the screen opens, so it starts with the number asked for. A test calls
  // Use first, because the level is loaded in here.
  TopPrizeControl& Open(int keys = 3) {
    StartLevel(0);
    GameConfig::playerData().SetKeys(keys);
    Manager().TopPrize();
    Frames(2);
    EXPECT_TRUE(Shown(Ui().topPrizeControl));
    return As<TopPrizeControl>(Ui().topPrizeControl);
  }
  // Reads the chests from the container's children in grid order. Objects already marked for
  // destruction can still be listed as children, so they are passed over, as are children that are
  // not chests.
  static std::vector<ChestControl*> Chests(TopPrizeControl& tp) {
    std::vector<ChestControl*> out;
    for (eng::Transform* child : tp.chestContainer->children())
      if (!child->gameObject().destroying())
        if (auto* c = child->gameObject().GetComponent<ChestControl>()) out.push_back(c);
    return out;
  }
  // Returns null when no chest holds an item, which is the expected answer once the player owns
  // everything.
  static ChestControl* Prize(TopPrizeControl& tp) {
    for (ChestControl* c : Chests(tp))
      if (c->isItemChest) return c;
    return nullptr;
  }
  static std::vector<ChestControl*> MoneyChests(TopPrizeControl& tp) {
    std::vector<ChestControl*> out;
    for (ChestControl* c : Chests(tp))
      if (!c->isItemChest) out.push_back(c);
    return out;
  }
  // A win shows either the victory screen or the gift screen, depending on how far the unlocking
  // item has come, so both count.
  bool WinRan() const { return Shown(Ui().victoryCtrl) || Shown(Ui().giftControl); }
};

TEST_F(TopPrizeTest, BuildsAThreeByThreeGridWithOnePrize) {
  Use({});
  TopPrizeControl& tp = Open();
  ASSERT_EQ(Chests(tp).size(), 9u);
  ChestControl* prize = Prize(tp);
  ASSERT_NE(prize, nullptr);
  // The chest must hold the very item the screen announces as the top prize; the two pointers are
  // compared.
  EXPECT_EQ(prize->itemData, tp.model());
  EXPECT_TRUE(tp.topPrizeItem->enabled());
  // (580 - 20 - 2 * 16) / 3 per side.
  const auto& grid = Must(tp.chestContainer->gameObject().GetComponent<eng::GridLayoutGroup>());
  EXPECT_NEAR(grid.cellSize.x, 176.0f, 0.01f);
  EXPECT_NEAR(grid.cellSize.y, 176.0f, 0.01f);
  Shot("top_prize");
}

TEST_F(TopPrizeTest, ThreeKeysOpenThreeChestsThenTheVideoButtonAndLaterNoThanks) {
  Use({.timeShowButton = 2});
  TopPrizeControl& tp = Open(3);
  // Only money chests are opened, so each payment can be read from a chest's label and added up.
  auto money = MoneyChests(tp);
  const int before = GameConfig::playerData().money;
  money[0]->Open();
  // Three keys become two with the first call; this second call on the same chest must not spend
  // another.
  money[0]->Open();  // already open: ignored
  EXPECT_EQ(GameConfig::playerData().numberKeys, 2);
  EXPECT_TRUE(Shown(*tp.keys));
  money[1]->Open();
  money[2]->Open();
  EXPECT_EQ(GameConfig::playerData().numberKeys, 0);
  money[3]->Open();  // no keys left
  EXPECT_FALSE(money[3]->unlocked());
  int paid = 0;
  // The sum of the three labels must equal the rise in the balance, so the player gets what the
  // chests show. The fourth chest never opened and is left out.
  for (int i = 0; i < 3; ++i) paid += std::stoi(money[static_cast<std::size_t>(i)]->moneyBonus->text);
  EXPECT_EQ(GameConfig::playerData().money, before + paid);
  EXPECT_FALSE(Shown(*tp.keys));
  EXPECT_TRUE(Shown(*tp.viewVideo));
  EXPECT_FALSE(tp.noThanks->gameObject().activeSelf());
  // Just past the 2 second delay set by timeShowButton.
  Seconds(2.1);
  EXPECT_TRUE(Shown(*tp.noThanks));
  Frames(1);
  Shot("top_prize_opened");
}

TEST_F(TopPrizeTest, AfterTheVideoKeysRunOutAgainAndTheScreenGoesOnByItself) {
  // With ads switched off the video button grants its three keys at once, which keeps the timing
  // below free of any ad.
  Use({.enableAds = false, .timeShowButton = 2});
  TopPrizeControl& tp = Open(3);
  auto money = MoneyChests(tp);
  for (int i = 0; i < 3; ++i) money[static_cast<std::size_t>(i)]->Open();
  Seconds(0.5);
  ASSERT_TRUE(Click("ViewVideo"));
  EXPECT_EQ(GameConfig::playerData().numberKeys, 3);
  EXPECT_TRUE(Shown(*tp.keys));
  EXPECT_FALSE(tp.viewVideo->gameObject().activeSelf());
  // The press came about 0.5 s into the 2 s delay. Two more seconds go well past the moment the
  // button would have appeared.
  Seconds(2);
  EXPECT_FALSE(tp.noThanks->gameObject().activeSelf()) << "the video cancelled the pending display";
  // Chests 3 to 5 are still closed; together with the first three they use six of the eight money
  // chests.
  for (int i = 3; i < 6; ++i) money[static_cast<std::size_t>(i)]->Open();
  // The screen goes on one second after the keys run out again: nothing at 0.9 s, the win by 1.1
  // s.
  Seconds(0.9);
  EXPECT_FALSE(WinRan());
  Seconds(0.2);
  EXPECT_TRUE(WinRan());
}

TEST_F(TopPrizeTest, AVideoThatDoesNotCompleteAddsNoKeys) {
  Use({.enableAds = true});
  ads().Initialize();
  ads().SetMode(eng::AdMode::Close);
  TopPrizeControl& tp = Open(3);
  // Calls Open on all eight money chests, but the three keys cover only the first three; the rest
  // stay shut.
  for (ChestControl* c : MoneyChests(tp)) c->Open();
  ASSERT_TRUE(Click("ViewVideo"));
  Frames(2);
  EXPECT_EQ(GameConfig::playerData().numberKeys, 0);
  EXPECT_TRUE(Shown(*tp.viewVideo));
  // The attempt counts as a viewed ad even though it brought no keys.
  EXPECT_TRUE(tp.viewedAds());
}

TEST_F(TopPrizeTest, WithNoVideoToShowThePressChangesNothingAndNoThanksStillComes) {
  Use({.enableAds = true, .timeShowButton = 2});
  ads().Initialize();
  ads().SetMode(eng::AdMode::Unavailable);
  TopPrizeControl& tp = Open(3);
  for (ChestControl* c : MoneyChests(tp)) c->Open();
  Seconds(0.5);
  ASSERT_TRUE(Click("ViewVideo"));
  EXPECT_EQ(GameConfig::playerData().numberKeys, 0);
  // About 2.2 s in all since the keys ran out, so the 2 second delay has passed if the press left
  // it running.
  Seconds(1.7);
  EXPECT_TRUE(Shown(*tp.noThanks)) << "the pending display was not cancelled";
  EXPECT_TRUE(Shown(*tp.viewVideo));
}

TEST_F(TopPrizeTest, TheFoundPrizeComesWithTheItemWonPopupFirst) {
  Use({.timeShowButton = 0.5f});
  TopPrizeControl& tp = Open(3);
  ChestControl* prize = Prize(tp);
  ASSERT_NE(prize, nullptr);
  const ItemData* item = prize->itemData;
  prize->Open();
  EXPECT_TRUE(tp.unlockedNewItem());
  EXPECT_TRUE(GameConfig::playerData().itemsManager()->OwnedItem(item->id));
  EXPECT_TRUE(Shown(*prize->unlockedItem));
  // These two use up the last keys, which starts the delay of the button that leaves the screen.
  MoneyChests(tp)[0]->Open();
  MoneyChests(tp)[1]->Open();
  Seconds(0.6);
  ASSERT_TRUE(Click("NoThanks"));
  Frames(1);
  auto* popup = &As<ItemUnlockedControl>(Ui().itemUnlockedControl);
  ASSERT_TRUE(Shown(*popup));
  EXPECT_EQ(popup->model(), item);
  EXPECT_TRUE(Shown(*popup->useIt));
  EXPECT_FALSE(popup->claim->gameObject().activeSelf());
  Shot("item_unlocked");
  ASSERT_TRUE(Click("UseIt"));
  Frames(1);
  EXPECT_TRUE(WinRan());
}

TEST_F(TopPrizeTest, CloseAfterThePrizeKeepsTheItemAndSkipsThePopup) {
  Use({});
  TopPrizeControl& tp = Open(3);
  ChestControl* prize = Prize(tp);
  ASSERT_NE(prize, nullptr);
  // Copied as a string, so the check after closing does not depend on the chest still being there.
  const std::string id = prize->itemData->id;
  prize->Open();
  ASSERT_TRUE(Click("Close"));
  Frames(1);
  EXPECT_TRUE(GameConfig::playerData().itemsManager()->OwnedItem(id));
  EXPECT_FALSE(Shown(Ui().itemUnlockedControl));
  EXPECT_TRUE(WinRan());
  EXPECT_EQ(GameConfig::playerData().numberKeys, 2) << "keys left carry over";
}

TEST_F(TopPrizeTest, WithNothingLeftToWinEveryChestHoldsMoney) {
  Use({});
  StartLevel(0);
  PlayerItemsManager& items = *GameConfig::playerData().itemsManager();
  for (const ItemData* item : items.GetUnOwnItems()) items.AddItem(item, true);
  ASSERT_TRUE(items.GetUnOwnItems().empty());
  // The Open helper is not used here: the items have to be handed out after the level starts and
  // before the screen chooses its prize.
  GameConfig::playerData().SetKeys(3);
  Manager().TopPrize();
  Frames(2);
  TopPrizeControl& tp = As<TopPrizeControl>(Ui().topPrizeControl);
  EXPECT_EQ(tp.model(), nullptr);
  EXPECT_FALSE(tp.topPrizeItem->enabled());
  EXPECT_EQ(Prize(tp), nullptr);
  EXPECT_EQ(Chests(tp).size(), 9u);
}

TEST_F(TopPrizeTest, MoneyChestsPayMultiplesOfTenFromTenTo980) {
  Use({});
  StartLevel(0);
  // A fixed seed makes the draws repeat from run to run, so reaching both ends of the range is not
  // left to luck.
  eng::Random::Seed(7);
  PlayerData& profile = GameConfig::playerData();
  // Both start at the far side of the expected range, so the first amount replaces them.
  int low = 1000, high = 0;
  for (int i = 0; i < 600; ++i) {
    // A bare chest: no pictures, the money path alone.
    eng::GameObject& o = world().CreateObject("Chest");
    auto& chest = o.AddComponent<ChestControl>();
    // Each opening spends one key, so every round gets a new one.
    profile.numberKeys = 1;
    const int before = profile.money;
    chest.Open();
    const int amount = profile.money - before;
    ASSERT_EQ(amount % 10, 0) << amount;
    low = std::min(low, amount);
    high = std::max(high, amount);
    world().Destroy(o);
  }
  // There are 98 multiples of ten from 10 to 980, so 600 draws leave ample room for both ends to
  // turn up.
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 980);
}

}  // namespace
