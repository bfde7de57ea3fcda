/*
 * Exercises the daily reward calendar through GameConfig: how it is created, claimed, moved on by
 * the date, stored under the "DailyRewardData" preference and recovered when that text is bad. The
 * tests move eng::Clock, claim a day with SetReceived and then fetch the calendar again, because
 * the fetch is what works out which day is open now. Relaunch drops the live calendar, so the next
 * fetch has to go through the stored text. The last claim date is a list of day, month and year.
 */
#include <set>
#include <string>

#include "Config/GameConfig.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/GameData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "data_support.h"

using datatest::At;
using datatest::DataTest;
using datatest::Prefs;

namespace {
using DailyTest = DataTest;

// Copies out every canReceived flag in calendar order, so one comparison also catches a second day
// that opened by mistake.
std::vector<bool> Claimable(const PlayerDailyRewardData& d) {
  std::vector<bool> out;
  for (const auto& r : d.playerDailyRewards) out.push_back(r.canReceived);
  return out;
}

// Owning these four empties the pool that item days draw from, so a calendar made afterwards holds
// money only and its content is known. Call it before the calendar is created, since rewards are
// chosen at that point.
void OwnEverything() {
  for (const char* id : {"hat1", "hat2", "skin1", "badge"}) GameConfig::playerData().itemsManager()->UnlockItem(id);
}

// Days 1 and 2 are money and the other three are items. Which items come up is not fixed, so they
// are checked against the pool and not against exact ids.
TEST_F(DailyTest, FreshInstallMakesDayOneClaimableAndSavesTheCalendar) {
  const PlayerDailyRewardData& d = GameConfig::playerDailyRewardData();
  ASSERT_EQ(d.playerDailyRewards.size(), 5u);
  EXPECT_EQ(Claimable(d), (std::vector<bool>{true, false, false, false, false}));
  // Zeros stand for no claim so far. They match no real date, which is why day 1 is open at once.
  EXPECT_EQ(d.lastTimeReceived, (std::vector<int>{0, 0, 0}));

  const auto& days = d.playerDailyRewards;
  EXPECT_EQ(days[0].dailyReward.rewardType, "money");
  EXPECT_EQ(days[0].dailyReward.value, 200);
  EXPECT_EQ(days[1].dailyReward.value, 300);
  const std::set<std::string> pool{"hat1", "hat2", "skin1", "badge"};
  for (int i = 2; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(days[i].dailyReward.id, i);
    EXPECT_EQ(days[i].dailyReward.rewardType, "item");
    EXPECT_EQ(days[i].dailyReward.value, 0);
    EXPECT_TRUE(pool.count(days[i].dailyReward.itemId)) << days[i].dailyReward.itemId;
    EXPECT_FALSE(days[i].hasReceived);
  }
  // Saved when made, before any refresh marked day 1.
  auto stored = PlayerDailyRewardData::FromText(Prefs().GetString("DailyRewardData"));
  ASSERT_NE(stored, nullptr);
  // The live calendar has day 1 open while its stored copy has no day open, so canReceived in the
  // stored text can lag behind until the next save.
  EXPECT_EQ(Claimable(*stored), (std::vector<bool>(5, false)));
}

// Calling CreateNewDailyRewardData directly skips the refresh done by the GameConfig fetch, so
// canReceived is false on day 1 too. Changing a key name, the key order or the spacing breaks this
// comparison.
TEST_F(DailyTest, StoredFormIsByteExact) {
  OwnEverything();
  const PlayerDailyRewardData d = PlayerDailyRewardData::CreateNewDailyRewardData();
  EXPECT_EQ(
      d.ToString(),
      R"({"playerDailyRewards":[)"
      R"({"dailyReward":{"id":0,"rewardType":"money","value":200,"itemId":""},"hasReceived":false,"canReceived":false},)"
      R"({"dailyReward":{"id":1,"rewardType":"money","value":300,"itemId":""},"hasReceived":false,"canReceived":false},)"
      R"({"dailyReward":{"id":2,"rewardType":"money","value":400,"itemId":""},"hasReceived":false,"canReceived":false},)"
      R"({"dailyReward":{"id":3,"rewardType":"money","value":500,"itemId":""},"hasReceived":false,"canReceived":false},)"
      R"({"dailyReward":{"id":4,"rewardType":"money","value":600,"itemId":""},"hasReceived":false,"canReceived":false}],)"
      R"("lastTimeReceived":[0,0,0]})");
  // A single day serializes to the same text it has inside the calendar.
  EXPECT_EQ(
      d.playerDailyRewards[3].ToString(),
      R"({"dailyReward":{"id":3,"rewardType":"money","value":500,"itemId":""},"hasReceived":false,"canReceived":false})");
}

// Item days fall back to money that continues the row of the first two days: index 2 pays 200 +
// 100 * 2 = 400, index 3 pays 500 and index 4 pays 600.
TEST_F(DailyTest, WithEveryItemOwnedTheItemDaysPayMoney) {
  OwnEverything();
  const PlayerDailyRewardData& d = GameConfig::playerDailyRewardData();
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(d.playerDailyRewards[i].dailyReward.rewardType, "money");
    EXPECT_EQ(d.playerDailyRewards[i].dailyReward.value, 200 + 100 * i);
    EXPECT_EQ(d.playerDailyRewards[i].dailyReward.itemId, "");
  }
}

TEST_F(DailyTest, OneClaimPerDateAndAnyOtherDateAllowsTheNext) {
  struct Case {
    const char* what;
    eng::DateTime claim;
    eng::DateTime later;
    bool claimable;
  };
  // The rule compares dates and not elapsed time. One second across midnight opens the next day,
  // while almost 24 hours within one date do not. The month and year rows share the day number, so
  // comparing the day alone would fail them.
  const Case cases[] = {
      {"same date, later hour", At(2024, 3, 10, 0, 0, 1), At(2024, 3, 10, 23, 59, 59), false},
      {"next day just after midnight", At(2024, 3, 10, 23, 59, 59), At(2024, 3, 11, 0, 0, 0), true},
      {"weeks later", At(2024, 3, 10), At(2024, 4, 22), true},
      {"31 December to 1 January", At(2023, 12, 31, 23, 0), At(2024, 1, 1, 0, 30), true},
      {"same day of month, next month", At(2024, 3, 10), At(2024, 4, 10), true},
      {"same day and month, next year", At(2024, 3, 10), At(2025, 3, 10), true},
      {"clock set back a day", At(2024, 3, 10), At(2024, 3, 9), true},
      {"clock set back within the day", At(2024, 3, 10, 18), At(2024, 3, 10, 6), false},
      {"29 February to 1 March", At(2024, 2, 29), At(2024, 3, 1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs an empty store and then a Relaunch. Otherwise day 1 would still be received
    // from the row before and the assertion below would stop the test.
    eng::Prefs::Install(eng::Store::InMemory());
    Relaunch();
    eng::Clock::SetFixed(c.claim);
    PlayerDailyRewardData& d = GameConfig::playerDailyRewardData();
    ASSERT_TRUE(d.playerDailyRewards[0].canReceived);
    // Claiming a day also reaches the calendar that holds it: the day's two flags flip and the
    // calendar takes the clock's date.
    d.playerDailyRewards[0].SetReceived(true);
    EXPECT_TRUE(d.playerDailyRewards[0].hasReceived);
    EXPECT_FALSE(d.playerDailyRewards[0].canReceived);
    EXPECT_EQ(d.lastTimeReceived, (std::vector<int>{c.claim.day, c.claim.month, c.claim.year}));
    // Fetching again on the claim date must not open day 2.
    EXPECT_EQ(Claimable(GameConfig::playerDailyRewardData()), (std::vector<bool>(5, false)));

    eng::Clock::SetFixed(c.later);
    // At most index 1 opens. Index 0 is already received, and later days wait until the ones
    // before them are claimed.
    EXPECT_EQ(Claimable(GameConfig::playerDailyRewardData()),
              (std::vector<bool>{false, c.claimable, false, false, false}));
    // The same answer after a launch: the claim date was saved.
    Relaunch();
    EXPECT_EQ(GameConfig::playerDailyRewardData().playerDailyRewards[1].canReceived, c.claimable);
  }
}

// SetReceived(true) writes the calendar to the store by itself. SetReceived(false) changes memory
// alone and leaves the claim date, so it does not allow another claim on the same date.
TEST_F(DailyTest, ClaimsAreSavedAndUnclaimingOnlyClearsTheFlag) {
  PlayerDailyRewardData& d = GameConfig::playerDailyRewardData();
  d.playerDailyRewards[0].SetReceived(true);
  auto stored = PlayerDailyRewardData::FromText(Prefs().GetString("DailyRewardData"));
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->playerDailyRewards[0].hasReceived);
  EXPECT_EQ(stored->lastTimeReceived, (std::vector<int>{10, 3, 2024}));

  const std::string before = Prefs().GetString("DailyRewardData");
  d.playerDailyRewards[0].SetReceived(false);
  EXPECT_FALSE(d.playerDailyRewards[0].hasReceived);
  EXPECT_EQ(d.lastTimeReceived, (std::vector<int>{10, 3, 2024}));
  EXPECT_EQ(Prefs().GetString("DailyRewardData"), before) << "unclaiming does not save";
}

TEST_F(DailyTest, AFinishedCalendarIsLeftAloneAndANewOneWaitsForTomorrow) {
  PlayerDailyRewardData& d = GameConfig::playerDailyRewardData();
  for (auto& r : d.playerDailyRewards) r.hasReceived = true;
  // An old date would normally open a day, so an unchanged text shows that the refresh leaves a
  // fully received calendar alone before it looks at the date.
  d.lastTimeReceived = {1, 1, 2000};
  d.playerDailyRewards[4].canReceived = true;  // whatever was stored stays
  const std::string before = d.ToString();
  d.RefreshDailyRewards();
  EXPECT_EQ(d.ToString(), before);

  // The screen then starts a new calendar dated today: day 1 waits for the next date.
  GameConfig::SetPlayerDailyRewardData(
      std::make_unique<PlayerDailyRewardData>(PlayerDailyRewardData::CreateNewDailyRewardData()));
  // Without this date the new calendar would keep its zeros and open day 1 at once, giving a
  // second reward on the day the old calendar ended. The setter also saves, as the next check
  // shows.
  GameConfig::playerDailyRewardData().SetLastTimeReceived(10, 3, 2024);
  EXPECT_EQ(PlayerDailyRewardData::FromText(Prefs().GetString("DailyRewardData"))->lastTimeReceived,
            (std::vector<int>{10, 3, 2024}));
  EXPECT_FALSE(GameConfig::playerDailyRewardData().playerDailyRewards[0].canReceived);
  // 86400 seconds are one day, which moves the clock from 10 to 11 March.
  eng::Clock::Advance(86400);
  EXPECT_TRUE(GameConfig::playerDailyRewardData().playerDailyRewards[0].canReceived);
}

TEST_F(DailyTest, UnreadableOrMisshapenStoredCalendarsAreReplacedAndSaved) {
  // In order: broken syntax, valid JSON that is not an object, a calendar without days, and a date
  // with two numbers where three are needed.
  const char* stored[] = {
      "{not json",
      "[]",
      R"({"playerDailyRewards":[],"lastTimeReceived":[0,0,0]})",
      R"({"playerDailyRewards":[{},{},{},{},{}],"lastTimeReceived":[10,3]})",
  };
  // The store is kept between the texts, so the backups pile up: the first goes under the plain
  // name, the second ends in ".2" and the fourth in ".4".
  int n = 0;
  for (const char* text : stored) {
    SCOPED_TRACE(text);
    Prefs().SetString("DailyRewardData", text);
    Relaunch();
    // Capture has to start before the fetch, because loading and its log message happen inside
    // that call.
    eng::LogCapture log;
    const PlayerDailyRewardData& d = GameConfig::playerDailyRewardData();
    EXPECT_EQ(d.playerDailyRewards.size(), 5u);
    EXPECT_TRUE(d.playerDailyRewards[0].canReceived);
    // Each unreadable text is kept aside under a key of its own.
    const std::string backup =
        ++n == 1 ? "DailyRewardData.unreadable" : "DailyRewardData.unreadable." + std::to_string(n);
    EXPECT_TRUE(log.Contains("The saved daily rewards are unreadable; they were kept under \"" + backup +
                             "\" and a new calendar is started"));
    EXPECT_EQ(Prefs().GetString(backup), text);
    EXPECT_NE(Prefs().GetString("DailyRewardData"), text);
    EXPECT_NE(PlayerDailyRewardData::FromText(Prefs().GetString("DailyRewardData")), nullptr);
  }
}

TEST_F(DailyTest, AStoredCalendarIsReadBackAsItWas) {
  PlayerDailyRewardData& d = GameConfig::playerDailyRewardData();
  d.playerDailyRewards[0].SetReceived(true);
  eng::Clock::Advance(86400);
  // The calendar is fetched anew after the clock moved, so that day 2 is open when it is claimed.
  GameConfig::playerDailyRewardData().playerDailyRewards[1].SetReceived(true);
  const std::string saved = Prefs().GetString("DailyRewardData");
  Relaunch();
  eng::LogCapture log;
  const PlayerDailyRewardData& again = GameConfig::playerDailyRewardData();
  EXPECT_TRUE(log.Contains(saved)) << "the loaded record is logged";
  EXPECT_EQ(again.ToString(), saved) << "same date: nothing claimable, nothing changed";
  EXPECT_EQ(again.lastTimeReceived, (std::vector<int>{11, 3, 2024}));
}

}  // namespace
