/*
 * Checks the records that GameConfig hands out to the whole game: when they are loaded, what they
 * fall back to, and what is written to the stored prefs. A record is loaded on its first read and
 * the same object is returned afterwards, so a test must put its resources and stored strings in
 * place before that read. Relaunch drops the loaded records but keeps the prefs, which is how the
 * tests tell saved state from state held in memory. Tuning values are also loaded directly, past
 * that cache, and the last test covers the start screen events.
 */
#include <string>
#include <vector>

#include "Config/EventsConfig.h"
#include "Config/GameConfig.h"
#include "Config/InGameSettings.h"
#include "Config/PlayerSettings.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/GameData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Models/TasksData.h"
#include "data_support.h"

using datatest::DataTest;
using datatest::Fixture;
using datatest::Prefs;

namespace {
using ConfigTest = DataTest;

TEST_F(ConfigTest, RecordsLoadOnceAndAreNeverReloaded) {
  eng::Resources::Override("GameData/InGameSettings", R"({"bonusMoneyLevel":100})");
  // Keeping the addresses lets the test tell an untouched record from one that was loaded again
  // with equal values.
  GameData* catalog = &GameConfig::gameData();
  PlayerData* profile = &GameConfig::playerData();
  InGameSettings* settings = &GameConfig::inGameSettings();
  PlayerSettings* sound = &GameConfig::playerSettings();
  LuckySpinData* spin = &GameConfig::luckySpinData();

  // Later changes to the sources are not seen: the records live until the process ends.
  UseCatalog(R"({"items":[]})");
  eng::Resources::Override("GameData/InGameSettings", R"({"bonusMoneyLevel":5})");
  Prefs().SetString(PlayerData::SAVE_KEY, R"({"money":1})");
  Prefs().SetString(PlayerSettings::SAVE_KEY, R"({"soundOn":false})");

  EXPECT_EQ(&GameConfig::gameData(), catalog);
  // The replacement catalog has no items, so 10 can only come from the one read first.
  EXPECT_EQ(GameConfig::gameData().items.size(), 10u);
  EXPECT_EQ(&GameConfig::playerData(), profile);
  EXPECT_EQ(GameConfig::playerData().money, 500);
  EXPECT_EQ(&GameConfig::inGameSettings(), settings);
  EXPECT_EQ(GameConfig::inGameSettings().bonusMoneyLevel, 100);
  EXPECT_EQ(&GameConfig::playerSettings(), sound);
  EXPECT_TRUE(GameConfig::playerSettings().soundOn);
  EXPECT_EQ(&GameConfig::luckySpinData(), spin);
}

TEST_F(ConfigTest, FirstProfileReadLoadsTheCatalogFirst) {
  // The profile's start-up needs the catalog; reading the profile alone brings both.
  PlayerData& profile = GameConfig::playerData();
  ASSERT_NE(profile.itemsManager(), nullptr);
  EXPECT_TRUE(profile.itemsManager()->OwnedItem("knife"));
  // An owned item points into the catalog itself instead of holding a copy, so the catalog has to
  // outlive the profile.
  EXPECT_EQ(profile.items.front().data, GameConfig::gameData().GetItem("knife"));
}

TEST_F(ConfigTest, EveryDailyRewardReadRefreshesAndOtherReadsDoNot) {
  eng::LogCapture log;
  GameConfig::playerDailyRewardData();
  GameConfig::playerDailyRewardData();
  GameConfig::luckySpinData();
  GameConfig::luckySpinData();
  // Four reads but two lines: only the daily reward reads check the time. The tests run on a fixed
  // clock, so the stamp is exact.
  EXPECT_EQ(log.Count("Daily rewards checked at 2024-03-10 12:00:00"), 2);

  // The refresh is real: a claim stamped yesterday turns into a claimable day on the next read.
  PlayerDailyRewardData& record = GameConfig::playerDailyRewardData();
  record.playerDailyRewards[0].hasReceived = true;
  record.playerDailyRewards[1].canReceived = false;
  // The order is day, month, year: 9 March 2024, the day before the fixed clock's 10 March.
  record.lastTimeReceived = {9, 3, 2024};
  EXPECT_TRUE(GameConfig::playerDailyRewardData().playerDailyRewards[1].canReceived);
}

TEST_F(ConfigTest, ALoaderThatYieldsNothingIsTriedAgainOnTheNextRead) {
  eng::Resources::Override("GameData/tasksdata", std::nullopt);
  // Read twice to show that a null result is not kept as if it were the loaded record.
  EXPECT_EQ(GameConfig::tasksData(), nullptr);
  EXPECT_EQ(GameConfig::tasksData(), nullptr);

  eng::Resources::Override("GameData/tasksdata", Fixture("tasksdata.json"));
  TasksData* tasks = GameConfig::tasksData();
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->levels.size(), 2u);

  // Once it is there it stays, whatever happens to the resource.
  eng::Resources::Override("GameData/tasksdata", std::nullopt);
  // The same address comes back, so no new load was tried after the resource went away.
  EXPECT_EQ(GameConfig::tasksData(), tasks);
}

TEST_F(ConfigTest, SettersReplaceTheRecordWithoutSaving) {
  // Reading both records first lets anything their first load stores reach the prefs before the
  // strings are copied for comparison.
  GameConfig::luckySpinData();
  GameConfig::playerDailyRewardData();
  const std::string storedSpin = Prefs().GetString(LuckySpinData::LUCKY_SPIN_KEY);
  const std::string storedDaily = Prefs().GetString(PlayerDailyRewardData::DAILY_REWARD_KEY);

  auto spin = std::make_unique<LuckySpinData>(LuckySpinData::CreateNewLuckySpinData());
  spin->dailySpinRemaining = 2;
  // The raw pointer is taken before the move, since the setter takes over ownership and leaves
  // `spin` null.
  LuckySpinData* spinPtr = spin.get();
  GameConfig::SetLuckySpinData(std::move(spin));
  auto daily = std::make_unique<PlayerDailyRewardData>(PlayerDailyRewardData::CreateNewDailyRewardData());
  daily->lastTimeReceived = {1, 1, 2000};
  PlayerDailyRewardData* dailyPtr = daily.get();
  GameConfig::SetPlayerDailyRewardData(std::move(daily));

  EXPECT_EQ(&GameConfig::luckySpinData(), spinPtr);
  EXPECT_EQ(GameConfig::luckySpinData().dailySpinRemaining, 2);
  // This read runs the daily refresh on the replaced record, which must neither swap the object
  // nor, as checked below, write it to the prefs.
  EXPECT_EQ(&GameConfig::playerDailyRewardData(), dailyPtr);
  EXPECT_EQ(Prefs().GetString(LuckySpinData::LUCKY_SPIN_KEY), storedSpin);
  EXPECT_EQ(Prefs().GetString(PlayerDailyRewardData::DAILY_REWARD_KEY), storedDaily);
}

TEST_F(ConfigTest, CrossSceneFlagsStartAtDefaultsAndAreNeverSaved) {
  EXPECT_EQ(GameConfig::loseCount, 0);
  EXPECT_FALSE(GameConfig::powerRetryMode);
  EXPECT_EQ(GameConfig::numberPlayLevel, 0);
  // These values live outside the records, so saving the profile must not carry them along. Each
  // is changed from its default first, so the reset after Relaunch can be seen.
  GameConfig::loseCount = 3;
  GameConfig::powerRetryMode = true;
  GameConfig::numberPlayLevel = 2;
  GameConfig::playerData().Save();
  for (const auto& [key, value] : Prefs().All()) {
    const auto* text = std::get_if<std::string>(&value);
    // Only strings can be searched for the names, so a stored value of another type stops the test
    // instead of being passed over.
    ASSERT_NE(text, nullptr) << key;
    EXPECT_EQ(text->find("loseCount"), std::string::npos);
    EXPECT_EQ(text->find("powerRetryMode"), std::string::npos);
    EXPECT_EQ(text->find("numberPlayLevel"), std::string::npos);
  }
  Relaunch();
  EXPECT_EQ(GameConfig::loseCount, 0);
  EXPECT_FALSE(GameConfig::powerRetryMode);
  EXPECT_EQ(GameConfig::numberPlayLevel, 0);
}

// ---- tuning values ----

struct SettingsCase {
  // The expected values for one text; keyRate is compared with keyRateAppearance and multiplier
  // with bonusLevelMultiplier.
  const char* what;
  std::optional<std::string> text;
  bool enableAds;
  int keyRate;
  float timeShowButton;
  int multiplier;
};

TEST_F(ConfigTest, TuningValuesFallBackToZeroOnMissingOrBrokenResources) {
  // Text that does not parse loses everything, so the truncated case drops even its complete
  // "enableAds":true. In an object that parses, each field falls back alone: keyRateAppearance as
  // the string "30" is not converted and stays 0, while the 1.5 beside it is read.
  const SettingsCase cases[] = {
      {"missing", std::nullopt, false, 0, 0, 0},
      {"empty", "", false, 0, 0, 0},
      {"not json", "enableAds = true", false, 0, 0, 0},
      {"truncated", R"({"enableAds":true,"keyRate)", false, 0, 0, 0},
      {"not an object", R"([true, 30])", false, 0, 0, 0},
      {"partial", R"({"keyRateAppearance":30})", false, 30, 0, 0},
      {"unknown keys ignored", R"({"enableAds":true,"ads":false,"bonusLevelMultiplier":5})", true, 0, 0, 5},
      {"wrong types keep defaults", R"({"enableAds":"yes","keyRateAppearance":"30","timeShowButton":1.5})", false, 0,
       1.5f, 0},
      {"integer for a float", R"({"timeShowButton":2})", false, 0, 2.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Resources::Override("GameData/InGameSettings", c.text);
    // Calling Load directly goes past the record GameConfig would keep, so each case sees its own
    // override without a relaunch.
    const InGameSettings s = InGameSettings::Load();
    EXPECT_EQ(s.enableAds, c.enableAds);
    EXPECT_EQ(s.keyRateAppearance, c.keyRate);
    EXPECT_FLOAT_EQ(s.timeShowButton, c.timeShowButton);
    EXPECT_EQ(s.bonusLevelMultiplier, c.multiplier);
    // No case sets these two, so they show that fields missing from the text stay 0.
    EXPECT_EQ(s.minLoseCountForPowerRetry, 0);
    EXPECT_EQ(s.numberLevelShowAds, 0);
  }
}

TEST_F(ConfigTest, TuningValuesPrintInFieldOrderWithShortFloats) {
  const InGameSettings s = InGameSettings::FromText(
      R"({"numberLevelShowAds":3,"enableAds":true,"timeShowButton":0.1,"timeBonusLevelBase":20})");
  // Whole floats keep a ".0", so 20 prints as 20.0 and stays distinct from the integer fields,
  // while 0.1 prints without the extra digits of its binary value.
  EXPECT_EQ(s.ToString(),
            R"({"enableAds":true,"keyRateAppearance":0,"minLoseCountForPowerRetry":0,"timeShowButton":0.1,)"
            R"("bonusMoneyLevel":0,"bonusViewVideoMoneyLevel":0,"bonusLevelMultiplier":0,)"
            R"("timeBonusLevelMultiplier":0.0,"timeBonusLevelBase":20.0,"numberLevelShowAds":3})");
}

TEST_F(ConfigTest, ShippedTuningValuesMakeAPlayableGame) {
  eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
  const auto text = eng::Resources::LoadText("GameData/InGameSettings");
  ASSERT_TRUE(text.has_value());
  // Checked separately because settings that do not parse would load as zeros without stopping the
  // test.
  ASSERT_TRUE(eng::json::Parse(*text).has_value());
  const InGameSettings s = InGameSettings::Load();
  EXPECT_TRUE(s.enableAds);
  // A key on about a third of levels: the level spawns one when a roll of 0..99 is not above the rate.
  EXPECT_GE(s.keyRateAppearance + 1, 30);
  EXPECT_LE(s.keyRateAppearance + 1, 36);
  EXPECT_EQ(s.bonusLevelMultiplier, 5);
  EXPECT_GT(s.bonusMoneyLevel, 0);
  // Watching the video has to pay more than the plain bonus.
  EXPECT_GT(s.bonusViewVideoMoneyLevel, s.bonusMoneyLevel);
  EXPECT_GT(s.timeShowButton, 0);
  EXPECT_GE(s.minLoseCountForPowerRetry, 1);
  EXPECT_GE(s.numberLevelShowAds, 1);
}

// ---- sound setting ----

TEST_F(ConfigTest, SoundSettingDefaultsOnAndReadsWhatWasSaved) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;
    bool soundOn;
  };
  // Sound goes off only when a readable record says so. The text "false" is valid JSON but not an
  // object, so it leaves the sound on.
  const Case cases[] = {
      {"fresh install", std::nullopt, true},     {"saved off", R"({"soundOn":false})", false},
      {"saved on", R"({"soundOn":true})", true}, {"key missing in the record", R"({})", true},
      {"unreadable", "soundOn=false", true},     {"not an object", "false", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the string left by the previous case, so that the fresh install case really has no
    // key. The relaunch after it makes the next read go back to the prefs.
    Prefs().DeleteKey(PlayerSettings::SAVE_KEY);
    if (c.stored) Prefs().SetString(PlayerSettings::SAVE_KEY, *c.stored);
    Relaunch();
    EXPECT_EQ(GameConfig::playerSettings().soundOn, c.soundOn);
    // Reading never writes: a bad string stays until the next save.
    EXPECT_EQ(Prefs().HasKey(PlayerSettings::SAVE_KEY), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(Prefs().GetString(PlayerSettings::SAVE_KEY), *c.stored);
    }
  }
}

TEST_F(ConfigTest, SoundSettingSavesItsJson) {
  PlayerSettings& s = GameConfig::playerSettings();
  s.soundOn = false;
  s.Save();
  // The stored string is bare JSON; the "Player settings: " tag belongs to the printed form only.
  EXPECT_EQ(Prefs().GetString("PlayerSettings"), R"({"soundOn":false})");
  EXPECT_EQ(s.ToString(), R"(Player settings: {"soundOn":false})");
  Relaunch();
  EXPECT_FALSE(GameConfig::playerSettings().soundOn);
}

// ---- start screen events ----

TEST_F(ConfigTest, StartScreenEventsAreSingleAndCallTheirListenersInOrder) {
  auto& upgrade = EventsConfig::UI::upgradeItemsEvent();
  auto& change = EventsConfig::UI::changeCharacterItemsEvent();
  // Equal addresses show that each call returns the same event, so listeners added in one place
  // are reached by an Invoke in another.
  EXPECT_EQ(&upgrade, &EventsConfig::UI::upgradeItemsEvent());
  // Compared as void pointers, which works whether or not the two events have the same type.
  EXPECT_NE(static_cast<void*>(&upgrade), static_cast<void*>(&change));
  upgrade.Invoke();  // nobody listens: nothing happens

  std::vector<int> calls;
  const auto a = upgrade.Add([&] { calls.push_back(1); });
  const auto b = upgrade.Add([&] { calls.push_back(2); });
  // Traced through: this call adds 1 and 2, the other event adds nothing, and once the first
  // listener is removed the next call adds 2 again.
  upgrade.Invoke();
  change.Invoke();
  upgrade.Remove(a);
  upgrade.Invoke();
  // The event outlives this test while the listener refers to the local `calls`, so leaving it in
  // place would let a later Invoke write to a vector that is gone.
  upgrade.Remove(b);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

}  // namespace
