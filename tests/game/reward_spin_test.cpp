// The lucky spin screen through the start screen's LUCKY SPIN button, the
// pointer and the pinned local clock: how the wheel reads, the free spin and
// its countdown, the day's video spins with the ads switched on or off, the
// four-second smootherstep turn onto the sector drawn at the start, what a
// result pays, and the item road through the item-won popup and back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/PlayerItemsManager.h"
#include "UI/ItemUnlocked/ItemUnlockedControl.h"
#include "UI/LuckySpin/RewardControl.h"
#include "engine/render/Sprite.h"
#include "engine/services/AdService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "reward_support.h"

namespace {

class LuckySpinTest : public rewardtest::RewardFixture {
 protected:
  void Start(const wintest::Tuning& tuning = {}, const std::string& when = "2026-03-10 10:00:00") {
    Use(tuning);
    Pin(when);
    Launch();
  }

  float WheelShown() { return RewardControl::ZAngle(Must(Spin().circle.Get()).transform().localRotation()); }
  std::string Countdown() { return Spin().timeRemainingFreeSpin->text; }
  bool CountdownShown() {
    for (eng::Transform* child : Spin().timeRemainingFreeSpinGO->transform().children())
      if (!child->gameObject().activeSelf()) return false;
    return true;
  }
  std::string VideoSpinsText() { return Spin().viewVideoRemainingSpin->text; }
  // Screen angle of a point seen from the wheel's centre, clockwise from
  // straight up, in [0, 360).
  float Bearing(const eng::Component& c) {
    const eng::Vec2 centre = Must(Spin().circle->GetComponent<eng::RectTransform>()).ScreenCenter();
    const eng::Vec2 p = Must(c.GetComponent<eng::RectTransform>()).ScreenCenter();
    float a = std::atan2(p.x - centre.x, p.y - centre.y) * 57.2957795f;
    return a < 0 ? a + 360 : a;
  }
  static float Near360(float a) { return std::fmin(a, 360 - a); }
  // Runs frames until the wheel stops, at most `limit` seconds.
  void UntilStill(double limit = 5) {
    runner().RunUntil([&] { return !Spin().spinning(); }, limit);
  }
};

TEST_F(LuckySpinTest, TheWheelShowsEachSectorsPrizeUprightWithSectorZeroUnderThePointer) {
  Start();
  OpenSpin();
  const LuckySpinData& data = GameConfig::luckySpinData();
  ASSERT_EQ(Spin().rewards.size(), 8u);
  EXPECT_EQ(data.spinRewardsData[0].type, "money");
  EXPECT_EQ(Spin().moneySectors().size() + Spin().itemSectors().size(), 8u);
  for (int k = 0; k < 8; ++k) {
    const RewardControl& view = *Spin().rewards[static_cast<std::size_t>(k)];
    const SpinRewardData& sector = data.spinRewardsData[static_cast<std::size_t>(k)];
    if (sector.type == "money") {
      EXPECT_TRUE(view.moneyReward->activeSelf()) << k;
      EXPECT_FALSE(view.itemReward->activeSelf()) << k;
      EXPECT_EQ(view.money->text, std::to_string(sector.moneyBonus)) << k;
    } else {
      EXPECT_TRUE(view.itemReward->activeSelf()) << k;
      const ItemData* item = GameConfig::gameData().GetItem(sector.itemId);
      ASSERT_NE(item, nullptr);
      EXPECT_TRUE(view.itemImage->sprite == eng::Sprites::Load("UI/Shop/" + item->name)) << k;
    }
    // Sector k sits k x 45 degrees clockwise from the pointer at the top.
    EXPECT_NEAR(Near360(std::fabs(Bearing(view) - 45.0f * static_cast<float>(k))), 0, 0.5f) << k;
    EXPECT_NEAR(Near360(RewardControl::ZAngle(view.transform().rotation())), 0, 0.01f) << k;
  }
  EXPECT_TRUE(Interactable(Spin().freeSpin));
  EXPECT_FALSE(CountdownShown()) << "a free spin is waiting";
  EXPECT_EQ(VideoSpinsText(), "Daily: 5");
}

TEST_F(LuckySpinTest, AFreeSpinLocksTheButtonAndCountsDownFromEightHours) {
  Start();
  analytics().SetAnalyticsCollectionEnabled(true);
  OpenSpin();
  ASSERT_TRUE(Click("freeSpin"));
  EXPECT_FALSE(Interactable(Spin().freeSpin));
  EXPECT_TRUE(CountdownShown());
  EXPECT_EQ(Countdown(), "480m: 0s");
  Frames(1);
  EXPECT_EQ(Countdown(), "479m: 59s");
  EXPECT_FALSE(GameConfig::luckySpinData().CanFreeSpin());
  EXPECT_NE(store().GetString(LuckySpinData::LUCKY_SPIN_KEY, "").find("\"lastTimeFreeSpin\":\"-"), std::string::npos);
  int freeSpinEvents = 0;
  for (const auto& j : AnalyticsLines())
    if (j.value("name", "") == "Lucky Spin" && j.contains("params") &&
        j["params"] == eng::json::Json{{"Spin", "Free Spin"}})
      ++freeSpinEvents;
  EXPECT_EQ(freeSpinEvents, 1);
  EXPECT_TRUE(Playing("Spin1"));
  UntilStill();
  EXPECT_FALSE(Playing("Spin1"));
  EXPECT_TRUE(Playing("Spin2"));
  EXPECT_FALSE(Interactable(Spin().freeSpin)) << "still locked after the wheel stops";
}

TEST_F(LuckySpinTest, TheFreeSpinComesBackEightHoursLater) {
  Start({}, "2026-03-10 10:00:00");
  OpenSpin();
  ASSERT_TRUE(Click("freeSpin"));
  UntilStill();
  Seconds(1);
  // A restart a minute before the eight hours are up: still locked.
  Pin("2026-03-10 17:59:00");
  Restart();
  OpenSpin();
  EXPECT_FALSE(Interactable(Spin().freeSpin));
  EXPECT_TRUE(CountdownShown());
  EXPECT_EQ(Countdown(), "1m: 0s");
  // Waiting on the screen unlocks it when the countdown runs out.
  Seconds(61);
  EXPECT_TRUE(Interactable(Spin().freeSpin));
  EXPECT_FALSE(CountdownShown());
  // And a restart after the eight hours finds it free at once.
  Pin("2026-03-10 18:00:01");
  Restart();
  OpenSpin();
  EXPECT_TRUE(Interactable(Spin().freeSpin));
}

TEST_F(LuckySpinTest, TheWheelTurnsForExactlyFourSecondsOnSmootherstepAndStopsOnTheDrawnSector) {
  Start();
  GameConfig::luckySpinData().spinRewardsData[3] = SpinRewardData{3, "money", 700, ""};
  OpenSpin();
  const int before = GameConfig::playerData().money;
  Spin().SpinTo(3, 5);
  Seconds(1);
  // A quarter of the time: 0.25^3 x (0.25 x (1.5 - 15) + 10) of the way.
  EXPECT_NEAR(WheelShown(), std::fmod(1935.0f * 0.103515625f, 360.0f), 0.5f);
  Seconds(1);
  EXPECT_NEAR(WheelShown(), std::fmod(1935.0f * 0.5f, 360.0f), 0.5f);  // halfway in time is halfway round
  EXPECT_TRUE(Spin().spinning());
  Frames(118);  // 3.967 s
  EXPECT_TRUE(Spin().spinning());
  Frames(4);
  ASSERT_FALSE(Spin().spinning());
  EXPECT_NEAR(WheelShown(), 135.0f, 0.01f);  // 1935 degrees
  EXPECT_FLOAT_EQ(Spin().wheelAngle(), -135.0f);
  EXPECT_EQ(GameConfig::playerData().money, before + 700);
  EXPECT_EQ(CountChildren(Spin(), "Money Effect"), 10);
  // Sector 3 has come under the pointer, upright.
  const RewardControl& won = *Spin().rewards[3];
  EXPECT_NEAR(Near360(Bearing(won)), 0, 0.5f);
  EXPECT_NEAR(Near360(RewardControl::ZAngle(won.transform().rotation())), 0, 0.01f);

  // The next spin starts where this one ended.
  Spin().SpinTo(1, 4);
  Frames(1);
  EXPECT_NEAR(WheelShown(), 135.0f, 0.5f);
}

TEST_F(LuckySpinTest, ClicksWhileTheWheelTurnsDoNothing) {
  Start();
  OpenSpin();
  Spin().itemRateAppearance = 0;  // money: the player may leave as soon as it stops
  ASSERT_TRUE(Click("freeSpin"));
  Seconds(1);
  ASSERT_TRUE(Spin().spinning());
  const float angle = WheelShown();
  ASSERT_TRUE(Click("back"));
  ASSERT_TRUE(Click("viewVideoToSpin"));
  Spin().FreeSpin_OnClick();  // the free button is locked; its handler refuses too
  EXPECT_TRUE(Shown(Spin()));
  EXPECT_EQ(GameConfig::luckySpinData().dailySpinRemaining, 5);
  EXPECT_EQ(VideoSpinsText(), "Daily: 5");
  Frames(1);
  EXPECT_GT(WheelShown(), angle) << "the same spin goes on";
  UntilStill();
  ASSERT_TRUE(Click("back"));
  EXPECT_FALSE(Shown(Spin()));
  EXPECT_TRUE(Shown(Ui().startGameCtrl));
}

TEST_F(LuckySpinTest, FiveVideoSpinsADayThenTheButtonRestsUntilTheNextDate) {
  Start();
  OpenSpin();
  Spin().itemRateAppearance = 0;  // every spin pays money
  for (int spin = 1; spin <= 5; ++spin) {
    const int before = GameConfig::playerData().money;
    ASSERT_TRUE(Interactable(Spin().viewVideoToSpin)) << spin;
    ASSERT_TRUE(Click("viewVideoToSpin"));
    EXPECT_EQ(VideoSpinsText(), "Daily: " + std::to_string(5 - spin));
    UntilStill();
    const int k = static_cast<int>(-Spin().wheelAngle() / 45.0f);
    const SpinRewardData& paid = GameConfig::luckySpinData().spinRewardsData[static_cast<std::size_t>(k)];
    EXPECT_EQ(paid.type, "money") << spin;
    EXPECT_EQ(GameConfig::playerData().money, before + paid.moneyBonus) << spin;
    Seconds(0.6);
    ASSERT_TRUE(Shown(Spin())) << "money keeps the player on the wheel";
  }
  EXPECT_FALSE(Interactable(Spin().viewVideoToSpin));
  EXPECT_EQ(VideoSpinsText(), "Daily: 0");
  EXPECT_EQ(GameConfig::luckySpinData().dailySpinRemaining, 0);
  Pin("2026-03-11 09:00:00");
  Restart();
  OpenSpin();
  EXPECT_TRUE(Interactable(Spin().viewVideoToSpin));
  EXPECT_EQ(VideoSpinsText(), "Daily: 5");
}

struct AdCase {
  const char* name;
  bool enableAds;
  eng::AdMode answer;  // how the ad service answers, as the driver's "ads" sets it
  bool spins;
};

class VideoSpinAdsTest : public LuckySpinTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(VideoSpinAdsTest, OnlyAWatchedVideoOrAdsSwitchedOffSpendsAVideoSpin) {
  wintest::Tuning tuning;
  tuning.enableAds = GetParam().enableAds;
  Start(tuning);
  ads().SetMode(GetParam().answer);
  OpenSpin();
  ASSERT_TRUE(Click("viewVideoToSpin"));
  Frames(3);
  EXPECT_EQ(Spin().spinning(), GetParam().spins);
  EXPECT_EQ(GameConfig::luckySpinData().dailySpinRemaining, GetParam().spins ? 4 : 5);
  EXPECT_EQ(VideoSpinsText(), GetParam().spins ? "Daily: 4" : "Daily: 5");
  EXPECT_EQ(CountEvents("Lucky Spin_Spin_Ads Spin"), 1) << "logged at the press, whatever follows";
  UntilStill();
  if (!GetParam().spins) {
    ASSERT_TRUE(Click("back"));
    EXPECT_TRUE(Shown(Ui().startGameCtrl)) << "nothing left waiting";
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, VideoSpinAdsTest,
                         ::testing::Values(AdCase{"AdsOff", false, eng::AdMode::Close, true},
                                           AdCase{"Watched", true, eng::AdMode::Complete, true},
                                           AdCase{"ClosedEarly", true, eng::AdMode::Close, false},
                                           AdCase{"Unavailable", true, eng::AdMode::Unavailable, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LuckySpinTest, AnItemWonOpensThePopupHalfASecondLaterAndItsClaimBringsANewWheel) {
  Start();
  OpenSpin();
  Spin().itemRateAppearance = 101;  // every spin gives an item
  ASSERT_TRUE(Click("freeSpin"));
  UntilStill();
  const int k = static_cast<int>(-Spin().wheelAngle() / 45.0f);
  const std::string won = GameConfig::luckySpinData().spinRewardsData[static_cast<std::size_t>(k)].itemId;
  ASSERT_FALSE(won.empty());
  EXPECT_TRUE(GameConfig::playerData().itemsManager()->OwnedItem(won));
  EXPECT_NE(store().GetString(PlayerData::SAVE_KEY, "").find(won), std::string::npos) << "saved at once";

  auto& popup = As<ItemUnlockedControl>(Ui().itemUnlockedControl);
  Seconds(0.2);
  ASSERT_TRUE(Click("back"));
  EXPECT_TRUE(Shown(Spin())) << "the popup on its way keeps the player here";
  Seconds(0.25);
  EXPECT_FALSE(Shown(popup));
  Seconds(0.1);
  ASSERT_TRUE(Shown(popup));
  EXPECT_TRUE(Shown(*popup.claim));
  EXPECT_FALSE(popup.useIt->gameObject().activeSelf());

  GameConfig::luckySpinData().dailySpinRemaining = 2;
  ASSERT_TRUE(Click("ItemUnlocked/Claim"));
  Frames(1);
  ASSERT_TRUE(Shown(Spin()));
  const LuckySpinData& fresh = GameConfig::luckySpinData();
  EXPECT_EQ(Spin().model(), &fresh);
  for (const auto& sector : fresh.spinRewardsData) EXPECT_NE(sector.itemId, won) << "a new wheel without it";
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(Spin().rewards[static_cast<std::size_t>(i)]->modelText,
              eng::json::Serialize(fresh.spinRewardsData[static_cast<std::size_t>(i)]));
  EXPECT_EQ(VideoSpinsText(), "Daily: 2") << "the video spins used today stay used on the new wheel";
  EXPECT_TRUE(Interactable(Spin().viewVideoToSpin));
  EXPECT_FALSE(Interactable(Spin().freeSpin));
  EXPECT_EQ(Countdown().substr(0, 4), "479m");
}

TEST_F(LuckySpinTest, WithEveryItemOwnedTheWheelStillPaysMoney) {
  Start();
  PlayerItemsManager& items = *GameConfig::playerData().itemsManager();
  for (const ItemData* item : items.GetUnOwnItems()) items.AddItem(item, true);
  GameConfig::SetLuckySpinData(std::make_unique<LuckySpinData>(LuckySpinData::CreateNewLuckySpinData()));
  OpenSpin();
  EXPECT_TRUE(Spin().itemSectors().empty());
  const int before = GameConfig::playerData().money;
  ASSERT_TRUE(Click("freeSpin"));  // the default rate asks for an item sector nearly every time
  UntilStill();
  EXPECT_GT(GameConfig::playerData().money, before);
  Seconds(0.6);
  EXPECT_TRUE(Shown(Spin()));
}

}  // namespace

namespace {

std::vector<std::string> ItemSectors(const LuckySpinData& spin) {
  std::vector<std::string> ids;
  for (const auto& sector : spin.spinRewardsData)
    if (sector.type == "item") ids.push_back(sector.itemId);
  return ids;
}

// The road of the fault as a player met it: a video spin wins an item, the
// claim brings a new wheel, the game is closed and opened again. The day's
// video spins used stay used all along, every wheel holds four different
// items, and a new date gives the five back.
TEST_F(LuckySpinTest, AWonItemsNewWheelAndARelaunchKeepTheDaysVideoSpinsUsed) {
  Start();
  OpenSpin();
  Spin().itemRateAppearance = 101;  // every spin gives an item
  ASSERT_TRUE(Click("viewVideoToSpin"));
  EXPECT_EQ(VideoSpinsText(), "Daily: 4");
  UntilStill();
  Seconds(0.6);
  ASSERT_TRUE(Click("ItemUnlocked/Claim"));
  Frames(1);
  ASSERT_TRUE(Shown(Spin()));
  EXPECT_EQ(VideoSpinsText(), "Daily: 4") << "a new wheel on the same date";
  for (int relaunch = 0; relaunch < 2; ++relaunch) {
    Pin("2026-03-10 1" + std::to_string(1 + relaunch) + ":00:00");
    Restart();
    OpenSpin();
    EXPECT_EQ(VideoSpinsText(), "Daily: 4") << "relaunch " << relaunch + 1;
    EXPECT_EQ(GameConfig::luckySpinData().dailySpinRemaining, 4);
  }
  Pin("2026-03-11 09:00:00");
  Restart();
  OpenSpin();
  EXPECT_EQ(VideoSpinsText(), "Daily: 5") << "a new date";
}

// Many wheels, each drawn anew: four item sectors, never one item twice, and
// never one the player owns.
TEST_F(LuckySpinTest, EveryWheelsItemSectorsHoldFourDifferentUnownedItems) {
  Start();
  PlayerItemsManager& items = *GameConfig::playerData().itemsManager();
  items.UnlockItem("hat1");
  items.UnlockItem("skin2");
  for (int wheel = 0; wheel < 60; ++wheel) {
    const LuckySpinData spin = LuckySpinData::CreateNewLuckySpinData();
    const std::vector<std::string> ids = ItemSectors(spin);
    ASSERT_EQ(ids.size(), 4u) << "wheel " << wheel;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_FALSE(items.OwnedItem(ids[i])) << ids[i];
      for (std::size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]) << "wheel " << wheel;
    }
  }
  // With only two items left to win, two item sectors and six of money.
  for (const ItemData* item : items.GetUnOwnItems())
    if (item->id != "hat3" && item->id != "hat4") items.UnlockItem(item->id);
  const std::vector<std::string> last = ItemSectors(LuckySpinData::CreateNewLuckySpinData());
  EXPECT_EQ(last.size(), 2u);
  EXPECT_NE(last.front(), last.back());
}

// An item on today's wheel that the player buys in the shop meanwhile is no
// longer offered there: the wheel shows another unowned item in its place.
TEST_F(LuckySpinTest, AnItemBoughtElsewhereLeavesTheWheelForAnotherOne) {
  Start();
  OpenSpin();
  const std::vector<std::string> before = ItemSectors(GameConfig::luckySpinData());
  ASSERT_EQ(before.size(), 4u);
  ASSERT_TRUE(Click("back"));
  GameConfig::playerData().itemsManager()->UnlockItem(before[1]);
  OpenSpin();
  const std::vector<std::string> after = ItemSectors(GameConfig::luckySpinData());
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(after[3], before[3]);
  for (const std::string& id : after) EXPECT_FALSE(GameConfig::playerData().itemsManager()->OwnedItem(id));
  const std::string saved = store().GetString(LuckySpinData::LUCKY_SPIN_KEY, "");
  EXPECT_EQ(saved.find("\"" + before[1] + "\""), std::string::npos) << "the new wheel is saved";
}

}  // namespace
