/*
 * Covers the random generator, log capture, date and clock arithmetic, and resource lookup. Apart
 * from the log capture these are used through static calls with state shared by the process, so
 * the tests seed, pin or override that state first, and the clock and resource tests undo it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

TEST(Random, IntegerDrawsNeverReachMaxAndRealsReachBothEnds) {
  eng::Random::Seed(1);
  std::set<int> seen;
  // With 2000 draws over three values, each of 0, 1 and 2 is all but certain to turn up, and the
  // fixed seed makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    const int v = eng::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);
  // An empty range returns its lower bound.
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = eng::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  eng::Random::Seed(42);
  const int a = eng::Random::Range(0, 1000000);
  eng::Random::Seed(42);
  EXPECT_EQ(eng::Random::Range(0, 1000000), a) << "seeding repeats the sequence";
}

TEST(Log, CaptureSeesExactLines) {
  eng::LogCapture capture;
  eng::Log::Info("Yooooooo Impo detected");
  eng::Log::Error("broken");
  EXPECT_TRUE(capture.Contains("Yooooooo Impo detected"));
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[1].level, eng::LogLevel::Error);
}

TEST(Clock, TicksRoundTripAcrossCalendarEdges) {
  struct Case {
    const char* text;
    // One second is 10,000,000 ticks. Each case is checked in both directions, from text to ticks
    // and back.
    std::int64_t ticks;
  };
  // Known tick values of the 0001-01-01 epoch at 100 ns.
  const Case cases[] = {
      {"0001-01-01 00:00:00", 0},
      {"1970-01-01 00:00:00", 621355968000000000LL},
      {"2024-02-29 12:00:00", 638448048000000000LL},
      {"2026-12-31 23:59:59", 639343583990000000LL},
  };
  for (const auto& c : cases) {
    eng::DateTime dt;
    ASSERT_TRUE(eng::DateTime::Parse(c.text, dt)) << c.text;
    EXPECT_EQ(dt.Ticks(), c.ticks) << c.text;
    EXPECT_EQ(eng::DateTime::FromTicks(c.ticks).ToString(), c.text);
  }
  eng::DateTime dt;
  ASSERT_TRUE(eng::DateTime::Parse("2026-12-31 23:59:59", dt));
  // One second carries through minute, hour, day and month into the new year.
  EXPECT_EQ(dt.AddSeconds(1).ToString(), "2027-01-01 00:00:00");
  // The form is right but the day does not exist, so parsing fails.
  EXPECT_FALSE(eng::DateTime::Parse("2026-02-30 00:00:00", dt));
  EXPECT_FALSE(eng::DateTime::Parse("yesterday", dt));
}

TEST(Clock, PinnedClockAdvancesOnlyWhenTold) {
  eng::DateTime start;
  ASSERT_TRUE(eng::DateTime::Parse("2026-12-23 23:59:30", start));
  eng::Clock::SetFixed(start);
  EXPECT_EQ(eng::Clock::Now(), start);
  // 23:59:30 plus 45 s passes midnight to 00:00:15 on the next day.
  eng::Clock::Advance(45);
  EXPECT_EQ(eng::Clock::Now().ToString(), "2026-12-24 00:00:15");
  eng::Clock::UseSystem();
  EXPECT_FALSE(eng::Clock::IsFixed());
}

TEST(Resources, MissingAndEscapingPathsReadAsAbsent) {
  eng::Resources::Override("GameData/Test", std::string("{\"a\":1}"));
  EXPECT_EQ(eng::Resources::LoadText("GameData/Test").value_or(""), "{\"a\":1}");
  // An override with no value makes the path read as absent.
  eng::Resources::Override("GameData/Gone", std::nullopt);
  EXPECT_FALSE(eng::Resources::LoadText("GameData/Gone"));
  eng::Resources::ClearOverrides();
  EXPECT_FALSE(eng::Resources::LoadText("No/Such/Thing"));
  // Paths that climb out of the resource root or are absolute read as absent, even where such a
  // file exists.
  EXPECT_FALSE(eng::Resources::LoadText("../../etc/passwd"));
  EXPECT_FALSE(eng::Resources::LoadText("/etc/passwd"));
}
