// The daily reward screen through the start screen's DAILY button, the
// pointer and the pinned local clock: which day is due, what a claim pays and
// shows, once per calendar day across restarts, the item road through the
// item-won popup and back, and the new calendar after day 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "Models/PlayerItemsManager.h"
#include "UI/DailyReward/DailyRewardBox.h"
#include "UI/ItemUnlocked/ItemUnlockedControl.h"
#include "engine/core/Store.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "reward_support.h"

namespace {

// What a day's box tells the player, read back from its three overlays. Odd takes each combination
// that fits none of the other three, such as a tick together with a lock; no test expects it, so a
// half-updated box fails a comparison instead of passing as its nearest neighbour.
enum class Box { Due, Claimed, Locked, Odd };

class DailyRewardTest : public rewardtest::RewardFixture {
 protected:
  // The clock is pinned before the launch, so the game starts on the test's date. Dates written
  // out further down lean on this default: {9, 3, 2026} means yesterday and {10, 3, 2026} means
  // today, so changing it means changing those too.
  void Start(const std::string& when = "2026-03-10 10:00:00") {
    Use({});
    Pin(when);
    Launch();
  }

  // Takes days counted from 1, as the labels show them. Day 5 has its own parent in the scene,
  // outside the "Days" group that holds the other four.
  DailyRewardBox& DayBox(int day) {
    const std::string path = day == 5 ? "DailyReward/Day5/Day 5" : "DailyReward/Days/Day " + std::to_string(day);
    eng::GameObject* o = world().Find(path);
    return Must(o ? o->GetComponent<DailyRewardBox>() : nullptr);
  }
  // Looks at each overlay's own active flag, not at whether it can be seen, so the answer doesn't
  // depend on the screen around it being open.
  Box State(int day) {
    DailyRewardBox& b = DayBox(day);
    const bool mask = b.maskImage->activeSelf(), lock = b.lockImage->activeSelf(), tick = b.tickImage->activeSelf();
    if (!mask && !lock && !tick) return Box::Due;
    if (mask && tick && !lock) return Box::Claimed;
    if (mask && lock && !tick) return Box::Locked;
    return Box::Odd;
  }
  std::vector<Box> States() {
    std::vector<Box> out;
    for (int day = 1; day <= 5; ++day) out.push_back(State(day));
    return out;
  }
  bool ClaimUsable() { return Interactable(Daily().claimButton); }

  // The saved calendar with its first `days` days claimed on `date` (day,
  // month, year), as an earlier session would have left it.
  static PlayerDailyRewardData& ClaimedBefore(int days, std::vector<int> date) {
    // This is the live record, not a copy: callers go on to change a day's reward through the
    // returned reference and must then save again themselves. `days` may not exceed the number of
    // days in the calendar.
    PlayerDailyRewardData& record = GameConfig::playerDailyRewardData();
    for (int i = 0; i < days; ++i) {
      record.playerDailyRewards[static_cast<std::size_t>(i)].hasReceived = true;
      record.playerDailyRewards[static_cast<std::size_t>(i)].canReceived = false;
    }
    // The date has to be in place before the refresh, which settles what is due. With yesterday's
    // date the next unclaimed day comes up as due; with today's date nothing does.
    record.lastTimeReceived = std::move(date);
    record.RefreshDailyRewards();
    record.Save();
    return record;
  }
  // The saved text rather than the record in memory, so a change that was never written shows up
  // as a failure.
  std::string Stored() { return store().GetString(PlayerDailyRewardData::DAILY_REWARD_KEY, ""); }
};

using B = Box;

TEST_F(DailyRewardTest, AFreshInstallHasDayOneDueAndTheOtherDaysLocked) {
  Start();
  OpenDaily();
  // The extra parentheses keep the commas inside the braces from being taken as separate macro
  // arguments.
  EXPECT_EQ(States(), (std::vector<Box>{B::Due, B::Locked, B::Locked, B::Locked, B::Locked}));
  EXPECT_TRUE(ClaimUsable());
  ASSERT_EQ(Daily().boxes().size(), 5u);
  for (int day = 1; day <= 5; ++day) EXPECT_EQ(DayBox(day).day->text, "Day " + std::to_string(day));
  EXPECT_EQ(DayBox(1).moneyText->text, "200");
  EXPECT_EQ(DayBox(2).moneyText->text, "300");
  // Days 3 to 5 hold items the player does not own: their icons, no amount.
  for (int day = 3; day <= 5; ++day) {
    EXPECT_FALSE(DayBox(day).moneyText->gameObject().activeSelf()) << day;
    // Boxes count from 1 and the record from 0, so day 3 is entry 2.
    const auto& reward = GameConfig::playerDailyRewardData().playerDailyRewards[static_cast<std::size_t>(day - 1)];
    const ItemData* item = GameConfig::gameData().GetItem(reward.dailyReward.itemId);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(DayBox(day).rewardImage->sprite == eng::Sprites::Load("UI/Shop/" + item->name)) << day;
  }
}

TEST_F(DailyRewardTest, ClaimingDayOnePaysTwoHundredWithFlyingCoinsAndAOneSecondCountUp) {
  Start();
  const int before = GameConfig::playerData().money;
  OpenDaily();
  ASSERT_TRUE(Click("claimButton"));
  // The money is paid in full by the click itself; only the number on screen takes a second to
  // catch up.
  EXPECT_EQ(GameConfig::playerData().money, before + 200);
  EXPECT_EQ(CountChildren(Daily(), "Money Effect"), 10);
  EXPECT_TRUE(AllAt(Daily(), "Money Effect", DayBox(1).transform().position())) << "they leave from the day's box";
  EXPECT_EQ(States(), (std::vector<Box>{B::Claimed, B::Locked, B::Locked, B::Locked, B::Locked}));
  EXPECT_FALSE(ClaimUsable());

  // The count-up eases in and out (quadratic): a quarter of the way through
  // the second it has shown 2 x 0.25^2 = 1/8 of the 200, where an even count
  // would show 50 and an easing out 87.
  Seconds(0.25);
  // The tolerance accepts 17 to 33, which leaves out both the 50 and the 87 of the other curves.
  EXPECT_NEAR(std::stoi(Daily().moneyText->text) - before, 25, 8);
  Seconds(0.25);
  const int midway = std::stoi(Daily().moneyText->text);
  EXPECT_GT(midway, before);
  EXPECT_LT(midway, before + 200);
  // 0.25 + 0.25 + 0.55 makes 1.05 s, just beyond the end of the count-up and the coins' flight.
  Seconds(0.55);
  EXPECT_EQ(Daily().moneyText->text, std::to_string(before + 200));
  EXPECT_EQ(CountChildren(Daily(), "Money Effect"), 0) << "each coin goes on arrival";

  const auto saved = eng::json::Json::parse(Stored());
  EXPECT_TRUE(saved["playerDailyRewards"][0]["hasReceived"].get<bool>());
  // Day, month, year, in the order the record keeps them.
  EXPECT_EQ(saved["lastTimeReceived"], (eng::json::Json{10, 3, 2026}));
  EXPECT_EQ(CountEvents("DailyReward_Gift_Recived Gift"), 1);
}

TEST_F(DailyRewardTest, BackGoesToTheStartScreenAndOpeningAgainShowsTheSameCalendar) {
  Start();
  const int before = GameConfig::playerData().money;
  OpenDaily();
  ASSERT_TRUE(Click("back"));
  Frames(1);
  EXPECT_FALSE(Shown(Daily()));
  EXPECT_TRUE(Shown(Ui().startGameCtrl));
  OpenDaily();
  EXPECT_EQ(States(), (std::vector<Box>{B::Due, B::Locked, B::Locked, B::Locked, B::Locked}));
  ASSERT_TRUE(Click("claimButton"));
  // The screen has been opened twice by now. If each opening added another click handler, this one
  // press would pay 400.
  EXPECT_EQ(GameConfig::playerData().money, before + 200) << "one click, one claim";
}

// One claim and one later visit, both in local time, with whether day two may then be claimed.
struct DateCase {
  const char* claimAt;
  const char* reopenAt;
  bool dayTwoDue;
};

// Only the parameter interface is added, because the fixture already brings in the test base
// class; TestWithParam would bring in a second one.
class DailyDateTest : public DailyRewardTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DailyDateTest, AClaimIsOncePerCalendarDayAcrossARestart) {
  Start(GetParam().claimAt);
  OpenDaily();
  ASSERT_TRUE(Click("claimButton"));
  // Lets the one-second count-up finish before the game is restarted.
  Seconds(1.5);
  // Pinned ahead of the restart, so the new session starts on the later date.
  Pin(GetParam().reopenAt);
  Restart();
  OpenDaily();
  EXPECT_EQ(State(1), B::Claimed);
  EXPECT_EQ(State(2), GetParam().dayTwoDue ? B::Due : B::Locked);
  EXPECT_EQ(ClaimUsable(), GetParam().dayTwoDue);
  // Read after the restart, so day one's 200 is already in it and only day two's 300 is added
  // below.
  const int before = GameConfig::playerData().money;
  if (GetParam().dayTwoDue) {
    ASSERT_TRUE(Click("claimButton"));
    EXPECT_EQ(GameConfig::playerData().money, before + 300);
    EXPECT_EQ(State(2), B::Claimed);
  }
}

// What counts is a different date, not elapsed time: 61 seconds across midnight make day two due,
// while almost 14 hours within one date do not. A gap of weeks still leads to day two, and an
// earlier date counts as different as well.
INSTANTIATE_TEST_SUITE_P(
    Dates, DailyDateTest,
    ::testing::Values(DateCase{"2026-03-10 10:00:00", "2026-03-10 23:59:59", false},   // same day, later
                      DateCase{"2026-03-10 23:59:00", "2026-03-11 00:00:01", true},    // just past midnight
                      DateCase{"2026-12-31 23:00:00", "2027-01-01 00:30:00", true},    // into a new year
                      DateCase{"2026-03-10 10:00:00", "2026-04-21 10:00:00", true},    // weeks later
                      DateCase{"2026-03-10 10:00:00", "2026-03-09 10:00:00", true}));  // clock set back

TEST_F(DailyRewardTest, AGameLeftOpenPastMidnightLetsTheNextDayBeClaimed) {
  Start("2026-03-10 23:59:50");
  OpenDaily();
  ASSERT_TRUE(Click("claimButton"));
  ASSERT_TRUE(Click("back"));
  // Ten seconds remain until midnight, so fifteen carry the running clock to about 00:00:05. There
  // is no restart here: opening the screen again must be enough to notice the new date.
  Seconds(15);
  OpenDaily();
  EXPECT_EQ(State(2), B::Due);
  EXPECT_TRUE(ClaimUsable());
  const int before = GameConfig::playerData().money;
  ASSERT_TRUE(Click("claimButton"));
  EXPECT_EQ(GameConfig::playerData().money, before + 300);
}

TEST_F(DailyRewardTest, AnItemDayAddsTheItemAndItsPopupComesHalfASecondLaterAndLeadsBack) {
  Start();
  PlayerDailyRewardData& record = ClaimedBefore(2, {9, 3, 2026});
  // Entry 2 is day three. A fixed item replaces whatever the calendar had drawn, so the test can
  // name what it expects to win.
  record.playerDailyRewards[2].dailyReward = DailyReward{2, DailyReward::kItem, 0, "hat3"};
  record.Save();
  PlayerItemsManager& items = *GameConfig::playerData().itemsManager();
  ASSERT_FALSE(items.OwnedItem("hat3"));
  OpenDaily();
  EXPECT_EQ(State(3), B::Due);
  ASSERT_TRUE(Click("claimButton"));
  EXPECT_TRUE(items.OwnedItem("hat3"));
  // Checked before any waiting, so the save has to belong to the claim and not to the popup that
  // follows.
  EXPECT_NE(store().GetString(PlayerData::SAVE_KEY, "").find("hat3"), std::string::npos) << "saved at once";

  auto& popup = As<ItemUnlockedControl>(Ui().itemUnlockedControl);
  Seconds(0.4);
  EXPECT_FALSE(Shown(popup));
  EXPECT_TRUE(Shown(Daily()));
  // The two waits bracket the half second: nothing at 0.4 s, the popup by 0.55 s.
  Seconds(0.15);
  ASSERT_TRUE(Shown(popup));
  EXPECT_FALSE(Shown(Daily()));
  EXPECT_TRUE(Shown(*popup.claim));
  EXPECT_FALSE(popup.useIt->gameObject().activeSelf());
  EXPECT_TRUE(popup.itemUnlocked->sprite ==
              eng::Sprites::Load("UI/Shop/" + GameConfig::gameData().GetItem("hat3")->name));

  ASSERT_TRUE(Click("ItemUnlocked/Claim"));
  Frames(1);
  ASSERT_TRUE(Shown(Daily()));
  EXPECT_EQ(States(), (std::vector<Box>{B::Claimed, B::Claimed, B::Claimed, B::Locked, B::Locked}));
  EXPECT_FALSE(ClaimUsable());
}

// Back pressed before the item's popup came: the popup shows at once, so the
// player still sees what was won, and it does not come a second time.
TEST_F(DailyRewardTest, BackBeforeTheItemsPopupShowsItAtOnce) {
  Start();
  PlayerDailyRewardData& record = ClaimedBefore(2, {9, 3, 2026});
  record.playerDailyRewards[2].dailyReward = DailyReward{2, DailyReward::kItem, 0, "hat3"};
  record.Save();
  OpenDaily();
  ASSERT_TRUE(Click("claimButton"));
  auto& popup = As<ItemUnlockedControl>(Ui().itemUnlockedControl);
  // Well short of the half second, so the popup is still pending when back is pressed.
  Seconds(0.2);
  ASSERT_TRUE(Click("back"));
  Frames(1);
  ASSERT_TRUE(Shown(popup));
  EXPECT_FALSE(Shown(Daily()));
  EXPECT_TRUE(popup.itemUnlocked->sprite ==
              eng::Sprites::Load("UI/Shop/" + GameConfig::gameData().GetItem("hat3")->name));
  ASSERT_TRUE(Click("ItemUnlocked/Claim"));
  // Long enough for the original half-second delay to run out; a popup still pending from the
  // claim would appear again in this time.
  Seconds(1);
  EXPECT_FALSE(Shown(popup)) << "the popup came once";
  EXPECT_TRUE(Shown(Daily()));
}

TEST_F(DailyRewardTest, ClaimingDayFiveStartsANewCalendarDueFromTheNextDate) {
  Start();
  PlayerDailyRewardData& record = ClaimedBefore(4, {9, 3, 2026});
  // Fixed to money so that the claim pays a known sum and no item popup takes the screen's place.
  record.playerDailyRewards[4].dailyReward = DailyReward{4, DailyReward::kMoney, 600, ""};
  record.Save();
  const int before = GameConfig::playerData().money;
  OpenDaily();
  EXPECT_EQ(States(), (std::vector<Box>{B::Claimed, B::Claimed, B::Claimed, B::Claimed, B::Due}));
  ASSERT_TRUE(Click("claimButton"));
  EXPECT_EQ(GameConfig::playerData().money, before + 600);
  // The finished calendar stays on screen, every day ticked.
  EXPECT_EQ(States(), (std::vector<Box>{B::Claimed, B::Claimed, B::Claimed, B::Claimed, B::Claimed}));
  // Screen and store differ on purpose at this point: the boxes still show the finished calendar
  // while the new, unclaimed one is already saved.
  const auto saved = eng::json::Json::parse(Stored());
  for (const auto& day : saved["playerDailyRewards"]) EXPECT_FALSE(day["hasReceived"].get<bool>());
  // The new calendar takes over today's claim date. Without it, its day one would be due at once
  // and a player could claim twice on one date.
  EXPECT_EQ(saved["lastTimeReceived"], (eng::json::Json{10, 3, 2026}));
  Seconds(1.2);

  ASSERT_TRUE(Click("back"));
  // Opening again brings up the new calendar, all locked because today's claim has been used.
  OpenDaily();
  EXPECT_EQ(States(), (std::vector<Box>{B::Locked, B::Locked, B::Locked, B::Locked, B::Locked})) << "same date";
  EXPECT_FALSE(ClaimUsable());
  Pin("2026-03-11 08:00:00");
  Restart();
  OpenDaily();
  EXPECT_EQ(States(), (std::vector<Box>{B::Due, B::Locked, B::Locked, B::Locked, B::Locked}));
}

TEST_F(DailyRewardTest, AClaimWithNothingDueOnlyLogs) {
  Start();
  // Claimed today, so no day is due. The record is set directly, without the claim handler, and so
  // adds no event of its own to the count below.
  ClaimedBefore(1, {10, 3, 2026});
  const int before = GameConfig::playerData().money;
  OpenDaily();
  EXPECT_FALSE(ClaimUsable());
  Daily().ClaimButton_OnClick();  // the button itself is deaf; its handler does nothing either
  EXPECT_EQ(GameConfig::playerData().money, before);
  EXPECT_EQ(States(), (std::vector<Box>{B::Claimed, B::Locked, B::Locked, B::Locked, B::Locked}));
  // The same event is logged for a claim that pays, so it counts calls of the handler, not rewards
  // given.
  EXPECT_EQ(CountEvents("DailyReward_Gift_Recived Gift"), 1);
}

}  // namespace

namespace {
TEST_F(DailyRewardTest, TheRateUsPopupStaysOverBothRewardScreens) {
  Start();
  // Position among siblings stands for stacking here, the higher index lying on top. The
  // comparison means something only while the popup and both screens share a parent.
  const int rate = Ui().ratePopup->transform().GetSiblingIndex();
  EXPECT_GT(rate, Daily().transform().GetSiblingIndex());
  EXPECT_GT(rate, Spin().transform().GetSiblingIndex());
}
}  // namespace

namespace {

// Item ids in day order, with money days left out, so the length tells how many days hold an item.
// When days 3 to 5 all do, index 0 is day three and index 2 is day five.
std::vector<std::string> ItemDays(const PlayerDailyRewardData& calendar) {
  std::vector<std::string> ids;
  for (const auto& day : calendar.playerDailyRewards)
    if (day.dailyReward.rewardType == "item") ids.push_back(day.dailyReward.itemId);
  return ids;
}

// Days 3 to 5 each hold a different unowned item; with fewer left, the rest
// pay their money.
TEST_F(DailyRewardTest, TheItemDaysHoldDifferentUnownedItems) {
  Start();
  PlayerItemsManager& items = *GameConfig::playerData().itemsManager();
  // Repeated because a single calendar could hold three different items by luck.
  for (int calendar = 0; calendar < 40; ++calendar) {
    const std::vector<std::string> ids = ItemDays(PlayerDailyRewardData::CreateNewDailyRewardData());
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_NE(ids[1], ids[2]);
  }
  // Leaves one unowned item for three item days: day three gets it, and days four and five fall
  // back to 500 and 600.
  for (const ItemData* item : items.GetUnOwnItems())
    if (item->id != "hat3") items.UnlockItem(item->id);
  const PlayerDailyRewardData last = PlayerDailyRewardData::CreateNewDailyRewardData();
  EXPECT_EQ(ItemDays(last), (std::vector<std::string>{"hat3"}));
  EXPECT_EQ(last.playerDailyRewards[3].dailyReward.value, 500);
  EXPECT_EQ(last.playerDailyRewards[4].dailyReward.value, 600);
}

// An item of the calendar bought in the shop meanwhile leaves it: the day
// shows another unowned item when the calendar opens.
TEST_F(DailyRewardTest, AnItemBoughtElsewhereLeavesTheCalendarForAnotherOne) {
  Start();
  OpenDaily();
  const std::vector<std::string> before = ItemDays(GameConfig::playerDailyRewardData());
  ASSERT_EQ(before.size(), 3u);
  ASSERT_TRUE(Click("back"));
  // Unlocks day five's item directly, as a purchase would, while the calendar is closed.
  GameConfig::playerData().itemsManager()->UnlockItem(before[2]);
  OpenDaily();
  const std::vector<std::string> after = ItemDays(GameConfig::playerDailyRewardData());
  ASSERT_EQ(after.size(), 3u);
  // Only the day whose item is now owned may change; the other two keep what the player has
  // already seen.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_NE(after[2], before[2]);
  // The search below includes the quotes so that an id such as hat3 isn't found inside a longer
  // one such as hat30.
  EXPECT_FALSE(GameConfig::playerData().itemsManager()->OwnedItem(after[2]));
  EXPECT_EQ(store().GetString(PlayerDailyRewardData::DAILY_REWARD_KEY, "").find("\"" + before[2] + "\""),
            std::string::npos)
      << "saved";
}

}  // namespace
