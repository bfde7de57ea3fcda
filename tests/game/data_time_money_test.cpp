/*
 * Pins down the text form of money and the stored form of time stamps. A stamp is a 64-bit number
 * written in decimal: a kind in the top two bits and ticks in the rest, converted between local
 * time and UTC on the way in and out. The tests fix the time zone and the game clock first, since
 * both the stored value and the elapsed seconds depend on them.
 */
#include <climits>
#include <cstdint>
#include <string>

#include "Utilities/DateTimeExtension.h"
#include "Utilities/MoneyExtension.h"
#include "data_support.h"

using datatest::At;
using datatest::DataTest;
using datatest::ScopedTimeZone;

namespace {

// Amounts below 10000, negative ones included, print in full. From 10000 on they print in
// thousands with one decimal that is cut, not rounded, so 12999 gives 12.9k. The decimal is
// dropped only for exact thousands: 12000 gives 12k, but 10001 gives 10.0k.
TEST(MoneyTextTest, FormatsLikeTheShopShowsIt) {
  struct Case {
    int money;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-50, "-50"},
      {-20000, "-20000"},
      {999, "999"},
      {9999, "9999"},
      {10000, "10k"},
      {10001, "10.0k"},
      {12000, "12k"},
      {12050, "12.0k"},
      {12099, "12.0k"},
      {12100, "12.1k"},
      {12345, "12.3k"},
      {12999, "12.9k"},
      {250000, "250k"},
      {999999, "999.9k"},
      {1000000, "1000k"},
      {INT_MAX, "2147483.6k"},
      {INT_MIN, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(MoneyExtension::FormatMoney(c.money), c.text) << c.money;
}

using TimeStampTest = DataTest;

constexpr std::uint64_t kLocal = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtc = std::uint64_t{1} << 62;

TEST_F(TimeStampTest, StampIsLocalKindWithUtcTicks) {
  struct Case {
    const char* tz;
    int offsetHours;  // local minus UTC
  };
  // POSIX zone strings count the other way round: XYZ-2 is two hours ahead of UTC, ABC+5 five
  // hours behind.
  const Case cases[] = {{"UTC", 0}, {"XYZ-2", 2}, {"ABC+5", -5}};
  const eng::DateTime local = At(2024, 3, 10, 12, 34, 56);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    ScopedTimeZone zone(c.tz);
    const std::int64_t value = DateTimeExtension::ToStampValue(local);
    const auto bits = static_cast<std::uint64_t>(value);
    EXPECT_TRUE(bits & kLocal) << "bit 63: a local reading";
    EXPECT_FALSE(bits & kUtc) << "bit 62 clear";
    // Taking the offset away turns the local reading into UTC: 12:34:56 in XYZ-2 is stored as
    // 10:34:56.
    const std::int64_t utcTicks = local.AddSeconds(-3600.0 * c.offsetHours).Ticks();
    // The mask keeps bits 0 to 61, the ticks without the kind.
    EXPECT_EQ(static_cast<std::int64_t>(bits & (kUtc - 1)), utcTicks);

    const std::string text = DateTimeExtension::ToStoredTimeStamp(local);
    EXPECT_EQ(text, std::to_string(value));
    // Bit 63 is also the sign bit, so a local stamp reads as a negative number.
    EXPECT_EQ(text.front(), '-');
    const auto back = DateTimeExtension::ParseStoredTimeStamp(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, local);
  }
}

TEST_F(TimeStampTest, KnownStampText) {
  ScopedTimeZone zone("UTC");
  // 2024-03-10 12:00:00 is 638456688000000000 ticks; with bit 63 set the number is negative.
  const eng::DateTime noon = At(2024, 3, 10);
  ASSERT_EQ(noon.Ticks(), 638456688000000000);
  const auto expected = static_cast<std::int64_t>(static_cast<std::uint64_t>(638456688000000000) | kLocal);
  EXPECT_EQ(DateTimeExtension::ToStoredTimeStamp(noon), std::to_string(expected));
  EXPECT_EQ(DateTimeExtension::ToStoredTimeStamp(noon), "-8584915348854775808");
}

TEST_F(TimeStampTest, DifferenceSecondsFromTheGameClock) {
  ScopedTimeZone zone("XYZ-3");
  eng::Clock::SetFixed(At(2024, 3, 10, 9, 0));
  const std::string stamp = DateTimeExtension::NowStoredTimeStamp();
  EXPECT_DOUBLE_EQ(DateTimeExtension::GetDifferenceSeconds(stamp), 0);
  eng::Clock::Advance(3600);
  EXPECT_DOUBLE_EQ(DateTimeExtension::GetDifferenceSeconds(stamp), 3600);
  eng::Clock::Advance(0.25);
  EXPECT_DOUBLE_EQ(DateTimeExtension::GetDifferenceSeconds(stamp), 3600.25) << "fractions are kept";
  eng::Clock::SetFixed(At(2024, 3, 10, 8, 0));
  EXPECT_DOUBLE_EQ(DateTimeExtension::GetDifferenceSeconds(stamp), -3600) << "a stamp in the future";
  eng::Clock::SetFixed(At(2024, 3, 11, 1, 0));
  // From 09:00 to 01:00 the next day is 16 hours.
  EXPECT_DOUBLE_EQ(DateTimeExtension::GetDifferenceSeconds(stamp), 16 * 3600) << "across midnight";
}

TEST_F(TimeStampTest, StampsWrittenInOneZoneReadInAnother) {
  std::string stamp;
  {
    // The block ends the UTC zone before the eastern one begins; only the text carries over.
    ScopedTimeZone zone("UTC");
    stamp = DateTimeExtension::ToStoredTimeStamp(At(2024, 3, 10, 12, 0));
  }
  // The moment is stored in UTC: two hours east, it reads as 14:00 local.
  ScopedTimeZone east("XYZ-2");
  eng::Clock::SetFixed(At(2024, 3, 10, 15, 0));
  EXPECT_DOUBLE_EQ(DateTimeExtension::GetDifferenceSeconds(stamp), 3600);
}

TEST_F(TimeStampTest, MissingAndUnreadableStamps) {
  ScopedTimeZone zone("UTC");
  EXPECT_EQ(DateTimeExtension::GetDifferenceSeconds(""), -1);
  // The whole text must be one integer that fits 64 bits: spaces, a fraction, a lone sign or a
  // trailing letter make it unreadable, and so does a number whose ticks fall outside the
  // calendar.
  const char* bad[] = {"abc", "-", "12 ", " 12", "1.5", "99999999999999999999", "-8584915636854775808x",
                       // 4e18 ticks, past the year 9999
                       "-5223372036854775808"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    eng::LogCapture log;
    EXPECT_EQ(DateTimeExtension::GetDifferenceSeconds(text), -1);
    EXPECT_EQ(log.Count("Unreadable time stamp \"" + std::string(text) + "\"; treated as none"), 1);
  }
  // A stamp with no zone kind holds local ticks as they are.
  eng::Clock::SetFixed(At(2024, 3, 10, 13, 0));
  EXPECT_DOUBLE_EQ(DateTimeExtension::GetDifferenceSeconds(std::to_string(At(2024, 3, 10, 12, 0).Ticks())), 3600);
}

// The stored list is day, month, year, and all three must match. A list with fewer than three
// entries counts as another day, while entries after the third are ignored. With the clock at
// 23:59:59, the 11th is a second away and still differs.
TEST_F(TimeStampTest, DayTestComparesTheWholeDate) {
  eng::Clock::SetFixed(At(2024, 3, 10, 23, 59, 59));
  struct Case {
    std::vector<int> stored;
    bool different;
  };
  const Case cases[] = {
      {{10, 3, 2024}, false},     {{9, 3, 2024}, true}, {{11, 3, 2024}, true}, {{10, 4, 2024}, true},
      {{10, 3, 2023}, true},      {{0, 0, 0}, true},    {{10, 3}, true},       {{}, true},
      {{10, 3, 2024, 99}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTimeExtension::IsDifferentDay(c.stored), c.different);
  EXPECT_EQ(DateTimeExtension::TodayDayMonthYear(), (std::vector<int>{10, 3, 2024}));
}

}  // namespace
