// An unreadable saved daily reward calendar or lucky spin record is kept
// aside, as an unreadable profile is: one error line naming the backup key,
// the text copied there before the new record is saved over it, and older
// backups never overwritten.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Config/GameConfig.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "data_support.h"
#include "engine/core/Log.h"

using datatest::DataTest;
using datatest::Prefs;

namespace {

struct RecordCase {
  const char* key;
  const char* line;  // the error line, with the backup key filled in by the test
  std::function<void()> read;
};

const RecordCase kRecords[] = {
    {"DailyRewardData",
     "The saved daily rewards are unreadable; they were kept under \"{}\" and a new calendar is started",
     [] { (void)GameConfig::playerDailyRewardData(); }},
    {"LuckySpinData", "The saved lucky spin is unreadable; it was kept under \"{}\" and a new wheel is made",
     [] { (void)GameConfig::luckySpinData(); }},
};

std::string Line(const RecordCase& c, const std::string& backup) {
  std::string line = c.line;
  line.replace(line.find("{}"), 2, backup);
  return line;
}

int Errors(const eng::LogCapture& log) {
  int n = 0;
  for (const eng::LogLine& l : log.Lines()) n += l.level == eng::LogLevel::Error;
  return n;
}

using UnreadableBackupTest = DataTest;

TEST_F(UnreadableBackupTest, TheUnreadableTextIsKeptBeforeANewRecordReplacesIt) {
  for (const RecordCase& c : kRecords) {
    SCOPED_TRACE(c.key);
    const std::string backup = std::string(c.key) + ".unreadable";
    Prefs().SetString(c.key, "{\"half a record");
    Relaunch();
    eng::LogCapture log;
    c.read();
    EXPECT_EQ(Errors(log), 1);
    EXPECT_EQ(log.Count(Line(c, backup)), 1);
    EXPECT_EQ(Prefs().GetString(backup), "{\"half a record");
    // The record in use is the new one, already saved.
    EXPECT_NE(Prefs().GetString(c.key), "{\"half a record");
    EXPECT_FALSE(Prefs().GetString(c.key).empty());

    // The new record reads back without another backup.
    Relaunch();
    eng::LogCapture again;
    c.read();
    EXPECT_EQ(Errors(again), 0);
    EXPECT_FALSE(Prefs().HasKey(backup + ".2"));
  }
}

TEST_F(UnreadableBackupTest, AnOlderBackupIsNeverOverwritten) {
  for (const RecordCase& c : kRecords) {
    SCOPED_TRACE(c.key);
    const std::string backup = std::string(c.key) + ".unreadable";
    Prefs().SetString(backup, "kept from before");
    Prefs().SetString(c.key, "[not, a, record");
    Relaunch();
    eng::LogCapture log;
    c.read();
    EXPECT_EQ(Prefs().GetString(backup), "kept from before");
    EXPECT_EQ(Prefs().GetString(backup + ".2"), "[not, a, record");
    EXPECT_EQ(log.Count(Line(c, backup + ".2")), 1);
  }
}

}  // namespace
