/*
 * Checks the lucky spin record: a wheel of eight sectors, five spins a day, a free spin that
 * returns after eight hours, and the text stored under "LuckySpinData".
 * GameConfig::luckySpinData() loads or creates the record on its first call after a reset, so a
 * test that changes the date or the stored text calls Relaunch() to have it read again. The item
 * sectors depend on what the player profile does not own yet. CheckWheel holds the rules shared by
 * the wheels, and the fixture pins the clock and the random seed so that dates and draws repeat.
 */
#include <algorithm>
#include <set>
#include <string>

#include "Config/GameConfig.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Utilities/DateTimeExtension.h"
#include "data_support.h"

using datatest::At;
using datatest::DataTest;
using datatest::Prefs;

namespace {
using SpinTest = DataTest;

// Checks one wheel: ids equal positions, and a sector pays either an item or money, never both.
// The pool is what a new profile can still win from the fixture catalog. Items may repeat, as
// nothing here requires them to differ. A failed ASSERT leaves only this helper, and the calling
// test goes on.
void CheckWheel(const std::vector<SpinRewardData>& wheel, int expectedItemSectors) {
  ASSERT_EQ(wheel.size(), 8u);
  const std::set<std::string> pool{"hat1", "hat2", "skin1", "badge"};
  int items = 0;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const SpinRewardData& s = wheel[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.id, i);
    if (s.type == "item") {
      ++items;
      EXPECT_NE(i, 0) << "sector 0 always pays money";
      EXPECT_EQ(s.moneyBonus, 0);
      EXPECT_TRUE(pool.count(s.itemId)) << s.itemId;
    } else {
      ASSERT_EQ(s.type, "money");
      EXPECT_EQ(s.itemId, "");
      EXPECT_GE(s.moneyBonus, 100);
      EXPECT_LE(s.moneyBonus, 800);
      // With the limits above this allows the eight amounts 100, 200 and so on up to 800.
      EXPECT_EQ(s.moneyBonus % 100, 0);
    }
  }
  EXPECT_EQ(items, expectedItemSectors);
}

TEST_F(SpinTest, WheelsHoldFourItemSectorsAwayFromSectorZero) {
  std::set<int> itemSectorsSeen;
  std::set<int> moneySeen;
  for (int seed = 0; seed < 300; ++seed) {
    eng::Random::Seed(static_cast<std::uint64_t>(seed));
    const auto wheel = GameConfig::luckySpinData().CreateSpinRewardsData();
    CheckWheel(wheel, 4);
    for (const auto& s : wheel)
      (s.type == "item" ? itemSectorsSeen : moneySeen).insert(s.type == "item" ? s.id : s.moneyBonus);
  }
  // CheckWheel shows that no draw leaves the allowed range; these two sets show that the 300 draws
  // also reach all of it, with an item in each of sectors 1 to 7 at least once.
  EXPECT_EQ(itemSectorsSeen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(moneySeen, (std::set<int>{100, 200, 300, 400, 500, 600, 700, 800})) << "never 900";
}

TEST_F(SpinTest, WithNothingLeftToWinEverySectorPaysMoney) {
  // These four ids are the whole pool, so owning them leaves no item to put on a wheel.
  for (const char* id : {"hat1", "hat2", "skin1", "badge"}) GameConfig::playerData().itemsManager()->UnlockItem(id);
  for (int seed = 0; seed < 20; ++seed) {
    eng::Random::Seed(static_cast<std::uint64_t>(seed));
    CheckWheel(LuckySpinData::CreateNewLuckySpinData().spinRewardsData, 0);
  }
}

TEST_F(SpinTest, NewRecordIsSavedWithFiveSpinsAndAFreeSpinAtOnce) {
  eng::LogCapture log;
  LuckySpinData& s = GameConfig::luckySpinData();
  EXPECT_EQ(s.dailySpinRemaining, 5);
  // The date is kept as day, month, year: the pinned clock stands at 10 March 2024.
  EXPECT_EQ(s.lastDaySpin, (std::vector<int>{10, 3, 2024}));
  EXPECT_EQ(s.lastTimeFreeSpin, "");
  EXPECT_TRUE(s.CanFreeSpin());
  EXPECT_EQ(Prefs().GetString("LuckySpinData"), s.ToString());
  EXPECT_TRUE(log.Contains("-1")) << "seconds since the last free spin: none yet";
}

TEST_F(SpinTest, StoredFormIsInFieldOrderWithoutTheMoneyRange) {
  LuckySpinData s;
  s.spinRewardsData = {{0, "money", 300, ""}, {1, "item", 0, "hat1"}};
  // The stamp is text in the stored form too, so its digits are written as they are.
  s.lastTimeFreeSpin = "-8584000000000000000";
  s.dailySpinRemaining = 4;
  s.lastDaySpin = {10, 3, 2024};
  EXPECT_EQ(s.ToString(),
            R"({"spinRewardsData":[{"id":0,"type":"money","moneyBonus":300,"itemId":""},)"
            R"({"id":1,"type":"item","moneyBonus":0,"itemId":"hat1"}],)"
            R"("lastTimeFreeSpin":"-8584000000000000000","dailySpinRemaining":4,"lastDaySpin":[10,3,2024]})");
}

TEST_F(SpinTest, FreeSpinComesBackAfterEightHours) {
  struct Case {
    const char* what;
    double later;
    bool free;
  };
  // Eight hours are 28800 seconds and the wait must be strictly longer: 28800 is refused and
  // 28800.001 is enough. A clock set back gives a negative wait, which is refused as well.
  const Case cases[] = {
      {"right after", 0, false},         {"an hour later", 3600, false},
      {"exactly 8 hours", 28800, false}, {"just past 8 hours", 28800.001, true},
      {"a day later", 86400, true},      {"clock set back an hour", -3600, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a record without a stamp, and the clock, which the previous case moved on,
    // is set back before the record is created.
    eng::Prefs::Install(eng::Store::InMemory());
    Relaunch();
    eng::Clock::SetFixed(At(2024, 3, 10, 9, 30));
    LuckySpinData& s = GameConfig::luckySpinData();
    const std::string before = Prefs().GetString("LuckySpinData");
    s.ResetNewLastTimeSpin();
    EXPECT_NE(Prefs().GetString("LuckySpinData"), before) << "taking the free spin saves";
    EXPECT_EQ(s.lastTimeFreeSpin.front(), '-');
    eng::Clock::Advance(c.later);
    EXPECT_EQ(s.CanFreeSpin(), c.free);
  }
}

TEST_F(SpinTest, SameDateKeepsTheWheelAndAnotherDateBringsANewOne) {
  LuckySpinData& first = GameConfig::luckySpinData();
  first.dailySpinRemaining = 2;
  // Saves the whole record, so the spin count assigned directly above is stored along with the new
  // stamp.
  first.ResetNewLastTimeSpin();
  const auto wheel = first.spinRewardsData;
  const std::string stamp = first.lastTimeFreeSpin;

  // More than eight hours have passed, but the date is the same. The wheel and the allowance go by
  // the date alone.
  eng::Clock::SetFixed(At(2024, 3, 10, 23, 59, 59));
  Relaunch();
  LuckySpinData& same = GameConfig::luckySpinData();
  EXPECT_EQ(same.dailySpinRemaining, 2);
  EXPECT_EQ(eng::json::Serialize(same.spinRewardsData), eng::json::Serialize(wheel));

  // New dates: the allowance and the wheel are renewed, the free-spin stamp is kept.
  const eng::DateTime dates[] = {At(2024, 3, 11, 0, 0, 1), At(2024, 3, 9), At(2025, 1, 1)};
  // 9 March lies before the stored date and still renews the wheel: the date only has to differ,
  // not to be later.
  for (const auto& date : dates) {
    SCOPED_TRACE(date.ToString());
    // Zero is saved before the date changes, so the 5 found afterwards can only come from the
    // renewal.
    GameConfig::luckySpinData().dailySpinRemaining = 0;
    GameConfig::luckySpinData().Save();
    eng::Clock::SetFixed(date);
    Relaunch();
    const LuckySpinData& next = GameConfig::luckySpinData();
    EXPECT_EQ(next.dailySpinRemaining, 5);
    EXPECT_EQ(next.lastDaySpin, (std::vector<int>{date.day, date.month, date.year}));
    EXPECT_EQ(next.lastTimeFreeSpin, stamp);
    CheckWheel(next.spinRewardsData, 4);
    EXPECT_EQ(Prefs().GetString("LuckySpinData"), next.ToString()) << "saved on every load";
  }
}

TEST_F(SpinTest, ANewWheelIsActuallyRedrawnOnANewDate) {
  // Over several new dates at least one wheel differs from the one before it.
  std::string previous = eng::json::Serialize(GameConfig::luckySpinData().spinRewardsData);
  int changed = 0;
  // Five launches on 11 to 15 March, each compared with the wheel before it. Asking for three
  // changes out of five leaves room for a draw that happens to repeat.
  for (int day = 11; day < 16; ++day) {
    eng::Clock::SetFixed(At(2024, 3, day));
    Relaunch();
    const std::string now = eng::json::Serialize(GameConfig::luckySpinData().spinRewardsData);
    changed += now != previous;
    previous = now;
  }
  EXPECT_GE(changed, 3);
}

TEST_F(SpinTest, UnreadableOrMisshapenStoredRecordsAreReplaced) {
  // The last two texts are valid JSON with a wrong shape, one with no sectors and one with eight
  // empty ones. They are replaced just like text that cannot be parsed.
  const char* stored[] = {"", "{{", R"({"spinRewardsData":[],"lastDaySpin":[10,3,2024]})",
                          R"({"spinRewardsData":[{},{},{},{},{},{},{},{}]})"};
  // The store is kept for all rounds, so the backups pile up: the first has the plain key and the
  // later ones end in ".2", ".3" and ".4".
  int n = 0;
  for (const char* text : stored) {
    SCOPED_TRACE(text);
    Prefs().SetString("LuckySpinData", text);
    Relaunch();
    eng::LogCapture log;
    const LuckySpinData& s = GameConfig::luckySpinData();
    // Each unreadable text is kept aside under a key of its own.
    const std::string backup = ++n == 1 ? "LuckySpinData.unreadable" : "LuckySpinData.unreadable." + std::to_string(n);
    EXPECT_TRUE(log.Contains("The saved lucky spin is unreadable; it was kept under \"" + backup +
                             "\" and a new wheel is made"));
    EXPECT_EQ(Prefs().GetString(backup), text);
    CheckWheel(s.spinRewardsData, 4);
    EXPECT_EQ(s.dailySpinRemaining, 5);
    EXPECT_EQ(Prefs().GetString("LuckySpinData"), s.ToString());
  }
}

// The result points into the record's own list and is not a copy. An index outside 0 to 7 gives
// null, which callers have to check.
TEST_F(SpinTest, SectorsAreReachedByIndexOnlyOnTheWheel) {
  LuckySpinData& s = GameConfig::luckySpinData();
  EXPECT_EQ(s.GetRewardByIndex(0), &s.spinRewardsData[0]);
  EXPECT_EQ(s.GetRewardByIndex(7), &s.spinRewardsData[7]);
  EXPECT_EQ(s.GetRewardByIndex(8), nullptr);
  EXPECT_EQ(s.GetRewardByIndex(-1), nullptr);
}

TEST_F(SpinTest, AnUnreadableStampCountsAsNoFreeSpinTakenYet) {
  LuckySpinData& s = GameConfig::luckySpinData();
  // A stamp that cannot be read grants the free spin instead of blocking it, and the log line
  // names the text that was ignored.
  s.lastTimeFreeSpin = "yesterday";
  eng::LogCapture log;
  EXPECT_TRUE(s.CanFreeSpin());
  EXPECT_TRUE(log.Contains("Unreadable time stamp \"yesterday\"; treated as none"));
}

}  // namespace
