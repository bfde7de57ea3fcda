// How the daily reward and lucky spin screens look, against golden pictures.
// The calendar, the wheel and the money are set here, all in money (the item
// pictures are the shop's to change), and only the user interface is drawn,
// so the pictures change only when these screens do.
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
  for (int id = 2; id < 5; ++id)
    record.playerDailyRewards[static_cast<std::size_t>(id)].dailyReward =
        DailyReward{id, DailyReward::kMoney, id * 100 + 200, ""};
  record.playerDailyRewards[0].hasReceived = true;
  record.playerDailyRewards[0].canReceived = false;
  record.lastTimeReceived = {9, 3, 2026};
  OpenDaily();
  DrawOnlyTheInterface();
  Golden("daily_reward");
}

TEST_F(RewardLookTest, LuckySpinScreenWaitingForTheFreeSpin) {
  LuckySpinData& data = GameConfig::luckySpinData();
  const int money[8] = {300, 100, 800, 200, 100, 600, 400, 500};
  for (int i = 0; i < 8; ++i)
    data.spinRewardsData[static_cast<std::size_t>(i)] = SpinRewardData{i, "money", money[i], ""};
  data.ResetNewLastTimeSpin();
  data.dailySpinRemaining = 3;
  Seconds(125.5);  // 2 minutes and 5 seconds into the 8 hours
  OpenSpin();
  DrawOnlyTheInterface();
  Golden("lucky_spin");
}

}  // namespace
