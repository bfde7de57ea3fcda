// How the daily reward and lucky spin screens look, against golden pictures.
// The calendar, the wheel and the money are set here, and only the user
// interface is drawn, so the pictures change only when the screens do.
#include <gtest/gtest.h>

#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "engine/scene/GameObject.h"
#include "reward_support.h"

namespace {

class RewardLookTest : public rewardtest::RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    Use({});
    Pin("2026-03-10 10:00:00");
    Launch();
    GameConfig::playerData().SetMoney(12345);
  }
  // Everything but the user interface is put away before drawing.
  void DrawOnlyTheInterface() {
    Frames(2);
    for (eng::GameObject* root : world().RootObjects())
      if (root->name() != "UI") root->SetActive(false);
  }
};

TEST_F(RewardLookTest, DailyRewardScreenWithDayTwoDue) {
  PlayerDailyRewardData& record = GameConfig::playerDailyRewardData();
  record.playerDailyRewards[2].dailyReward = DailyReward{2, DailyReward::kItem, 0, "hat5"};
  record.playerDailyRewards[3].dailyReward = DailyReward{3, DailyReward::kMoney, 500, ""};
  record.playerDailyRewards[4].dailyReward = DailyReward{4, DailyReward::kItem, 0, "skin10"};
  record.playerDailyRewards[0].hasReceived = true;
  record.playerDailyRewards[0].canReceived = false;
  record.lastTimeReceived = {9, 3, 2026};
  OpenDaily();
  DrawOnlyTheInterface();
  Golden("daily_reward");
}

TEST_F(RewardLookTest, LuckySpinScreenWaitingForTheFreeSpin) {
  LuckySpinData& data = GameConfig::luckySpinData();
  const char* items[8] = {"", "hat4", "", "skin3", "", "hat8", "skin9", ""};
  const int money[8] = {300, 0, 800, 0, 100, 0, 0, 500};
  for (int i = 0; i < 8; ++i)
    data.spinRewardsData[static_cast<std::size_t>(i)] =
        *items[i] ? SpinRewardData{i, "item", 0, items[i]} : SpinRewardData{i, "money", money[i], ""};
  data.ResetNewLastTimeSpin();
  data.dailySpinRemaining = 3;
  Seconds(125.5);  // 2 minutes and 5 seconds into the 8 hours
  OpenSpin();
  DrawOnlyTheInterface();
  Golden("lucky_spin");
}

}  // namespace
