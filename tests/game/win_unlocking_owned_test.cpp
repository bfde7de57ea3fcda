// The item a win unlocks is never one the player owns already: when the
// unlocking item has come to the player another way (the shop, the wheel,
// the calendar, a chest) before it reached 100 %, the next win draws a new
// one from the unowned pool and starts it from 0 (the win shows 20 %); no
// gift screen ever offers an owned item.
#include <gtest/gtest.h>

#include <string>

#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "Models/PlayerItemsManager.h"
#include "Models/UnlockingItem.h"
#include "UI/Victory/VictoryControl.h"
#include "engine/ui/Text.h"
#include "win_support.h"

namespace {

enum class Way { KEPT, BOUGHT, WON };

struct OwnedCase {
  const char* name;
  int percentage;  // how far it had come
  Way way;         // WON: the wheel, the calendar and the chests add it owned
};

class UnlockingOwnedTest : public wintest::WinFixture, public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(UnlockingOwnedTest, TheNextWinDrawsANewItemFromZeroOnceTheItemIsOwned) {
  Use({});
  StartLevel(2);
  PlayerData& profile = GameConfig::playerData();
  profile.SetMoney(5000);
  // A hat of the shop's first row.
  const std::string first = "hat2";
  const ItemData* item = GameConfig::gameData().GetItem(first);
  ASSERT_TRUE(item);
  profile.unlockingItem = UnlockingItem(*item);
  profile.unlockingItem->SetPercentage(GetParam().percentage);
  if (GetParam().way == Way::BOUGHT) {
    ASSERT_TRUE(Click("ShopButton"));
    Frames(2);
    ASSERT_TRUE(Click(item->group));  // the item's tab
    Frames(2);
    ASSERT_TRUE(Click(first + "/Purchase/buyButton"));
    Frames(1);
    ASSERT_TRUE(Click("backButton"));
  } else if (GetParam().way == Way::WON) {
    profile.itemsManager()->AddItem(item, true);
  }
  ASSERT_EQ(profile.itemsManager()->OwnedItem(first), GetParam().way != Way::KEPT);

  Manager().win();
  Frames(2);
  ASSERT_TRUE(profile.unlockingItem);
  if (GetParam().way == Way::KEPT) {
    EXPECT_EQ(profile.unlockingItem->id, first);
    EXPECT_EQ(profile.unlockingItem->percentage, GetParam().percentage + 20);
    return;
  }
  EXPECT_FALSE(Shown(Ui().giftControl)) << "no gift of an owned item";
  ASSERT_TRUE(Shown(Ui().victoryCtrl));
  EXPECT_NE(profile.unlockingItem->id, first);
  EXPECT_FALSE(profile.itemsManager()->OwnedItem(profile.unlockingItem->id));
  EXPECT_EQ(profile.unlockingItem->percentage, 20);
  EXPECT_EQ(As<VictoryControl>(Ui().victoryCtrl).progressValue->text, "20%");
}

INSTANTIATE_TEST_SUITE_P(Ways, UnlockingOwnedTest,
                         ::testing::Values(OwnedCase{"BoughtAt60", 60, Way::BOUGHT}, OwnedCase{"WonAt60", 60, Way::WON},
                                           OwnedCase{"WonAt80", 80, Way::WON}, OwnedCase{"WonAt0", 0, Way::WON},
                                           OwnedCase{"NotOwnedAt60", 60, Way::KEPT}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
