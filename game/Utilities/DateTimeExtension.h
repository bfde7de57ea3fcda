#pragma once
// Time stamps stored as text, and the calendar-day test of the daily rewards.
//
// A stored time stamp is the decimal text of a signed 64-bit number: bit 63
// set (a local reading), bit 62 clear, bits 0..61 the moment in UTC as
// 100-nanosecond ticks since 0001-01-01 00:00:00. So the text always starts
// with '-'. An empty text means no stamp.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"

class DateTimeExtension {
 public:
  static constexpr std::uint64_t kLocalKindBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kUtcKindBit = std::uint64_t{1} << 62;
  static constexpr std::uint64_t kTicksMask = kUtcKindBit - 1;

  // Seconds from the stamp to the game clock's local now (negative for a stamp
  // in the future); -1 for an empty text. An unreadable text is logged and
  // also gives -1, the same as a stamp never written.
  static double GetDifferenceSeconds(std::string_view timeString);

  // The stamp of a local moment, as a number and as stored text.
  static std::int64_t ToStampValue(const eng::DateTime& local);
  static std::string ToStoredTimeStamp(const eng::DateTime& local);
  // The stamp of the game clock's now.
  static std::string NowStoredTimeStamp();
  // The local moment of a stored stamp; nullopt when the text is not one.
  static std::optional<eng::DateTime> ParseStoredTimeStamp(std::string_view timeString);

  // Conversions through the machine's time zone rules.
  static eng::DateTime LocalToUtc(const eng::DateTime& local);
  static eng::DateTime UtcToLocal(const eng::DateTime& utc);

  // Today's local day of month, month and year, as the records store them.
  static std::vector<int> TodayDayMonthYear();
  // True when the stored day, month and year differ from today's in any way
  // (a later date, an earlier one, or a stored triple that is incomplete).
  static bool IsDifferentDay(const std::vector<int>& dayMonthYear);
};
