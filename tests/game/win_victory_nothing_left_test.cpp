// With every winnable item owned there is nothing to unlock: the victory
// screen shows no progress group (no "0%" under an empty icon), and the
// money reward and the road on still work.
#include <gtest/gtest.h>

#include "Models/PlayerItemsManager.h"
#include "UI/Victory/VictoryControl.h"
#include "engine/ui/Button.h"
#include "win_support.h"

namespace {

using wintest::WinFixture;

class VictoryNothingLeftTest : public WinFixture {};

TEST_F(VictoryNothingLeftTest, HidesTheProgressGroupAndStillPays) {
  Use({});
  StartLevel(0);
  PlayerData& profile = GameConfig::playerData();
  PlayerItemsManager& items = *profile.itemsManager();
  for (const ItemData* item : items.GetUnOwnItems()) items.AddItem(item, true);
  ASSERT_TRUE(items.GetUnOwnItems().empty());
  profile.CreateNewUnLockingItem();  // nothing can be chosen
  ASSERT_FALSE(profile.unlockingItem.has_value());

  Manager().win();
  Frames(2);
  ASSERT_TRUE(Shown(Ui().victoryCtrl));
  VictoryControl& v = As<VictoryControl>(Ui().victoryCtrl);
  ASSERT_TRUE(v.progress);
  EXPECT_FALSE(v.progress->activeInHierarchy());

  const int money = profile.money;
  Seconds(1.1);
  ASSERT_TRUE(Click("ReciveMoneyButton"));
  EXPECT_EQ(profile.money, money + 100);
  EXPECT_TRUE(RunUntilScene("Level_2", 4));
}

// The usual case keeps its progress group.
TEST_F(VictoryNothingLeftTest, ShowsTheProgressGroupWhileAnItemIsUnlocking) {
  Use({});
  StartLevel(0);
  ASSERT_TRUE(GameConfig::playerData().unlockingItem.has_value());
  Manager().win();
  Frames(2);
  VictoryControl& v = As<VictoryControl>(Ui().victoryCtrl);
  ASSERT_TRUE(v.progress);
  EXPECT_TRUE(v.progress->activeInHierarchy());
}

}  // namespace
