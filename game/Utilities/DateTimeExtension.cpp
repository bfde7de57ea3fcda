/*
 * Turns local clock readings into signed decimal stamps and back, and compares stored days with
 * today. Writing shifts the local moment to UTC, then masks and tags its ticks; reading undoes
 * this in reverse order, so elapsed time is taken between two local readings. The zone offset
 * comes from the C library for the moment being converted, not for the present one.
 */
#include "Utilities/DateTimeExtension.h"

#include <charconv>
#include <ctime>

#include "engine/core/Log.h"

namespace {
// 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
// 9999-12-31 23:59:59.9999999, the last moment the calendar holds.
constexpr std::int64_t kMaxTicks = 3155378975999999999;

// Rounds toward negative infinity, where plain division rounds toward zero. For -15 and 10, the
// quotient is -1 with a remainder, the signs differ, and the result is -2. Moments before 1970
// with a fraction of a second need this to land in the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
}  // namespace

eng::DateTime DateTimeExtension::LocalToUtc(const eng::DateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // let the zone rules decide
  // mktime fills in the zone's offset for that local moment; a moment it
  // cannot place keeps offset 0 from the zeroed struct.
  std::mktime(&tm);
  // Shifting the original ticks keeps the fraction of a second, which tm cannot hold. At an offset
  // of 7200 seconds, 12:00 becomes 10:00.
  return eng::DateTime::FromTicks(local.Ticks() - static_cast<std::int64_t>(tm.tm_gmtoff) * eng::kTicksPerSecond);
}

eng::DateTime DateTimeExtension::UtcToLocal(const eng::DateTime& utc) {
  const std::int64_t ticks = utc.Ticks();
  const std::time_t seconds = static_cast<std::time_t>(FloorDiv(ticks - kUnixEpochTicks, eng::kTicksPerSecond));
  std::tm tm{};
  long offset = 0;
  if (localtime_r(&seconds, &tm)) offset = tm.tm_gmtoff;
  return eng::DateTime::FromTicks(ticks + static_cast<std::int64_t>(offset) * eng::kTicksPerSecond);
}

std::int64_t DateTimeExtension::ToStampValue(const eng::DateTime& local) {
  const auto utcTicks = static_cast<std::uint64_t>(LocalToUtc(local).Ticks());
  // The mask clears both kind bits before the local one is set; with bit 63 set, the signed result
  // is negative.
  return static_cast<std::int64_t>((utcTicks & kTicksMask) | kLocalKindBit);
}

std::string DateTimeExtension::ToStoredTimeStamp(const eng::DateTime& local) {
  return std::to_string(ToStampValue(local));
}

std::string DateTimeExtension::NowStoredTimeStamp() { return ToStoredTimeStamp(eng::Clock::Now()); }

std::optional<eng::DateTime> DateTimeExtension::ParseStoredTimeStamp(std::string_view timeString) {
  std::int64_t value = 0;
  const char* end = timeString.data() + timeString.size();
  const auto res = std::from_chars(timeString.data(), end, value);
  // The whole text must be one number: trailing characters or a value beyond 64 bits give no
  // stamp.
  if (timeString.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
  const auto bits = static_cast<std::uint64_t>(value);
  const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  // The 62-bit mask lets through larger values than the calendar can hold.
  if (ticks > kMaxTicks) return std::nullopt;
  const eng::DateTime moment = eng::DateTime::FromTicks(ticks);
  // Kind bits 00 hold a reading with no zone; every other kind holds UTC.
  if ((bits & (kLocalKindBit | kUtcKindBit)) == 0) return moment;
  return UtcToLocal(moment);
}

double DateTimeExtension::GetDifferenceSeconds(std::string_view timeString) {
  if (timeString.empty()) return -1;
  const auto stamp = ParseStoredTimeStamp(timeString);
  if (!stamp) {
    eng::Log::Error("Unreadable time stamp \"" + std::string(timeString) + "\"; treated as none");
    return -1;
  }
  const std::int64_t delta = eng::Clock::Now().Ticks() - stamp->Ticks();
  return static_cast<double>(delta) / static_cast<double>(eng::kTicksPerSecond);
}

std::vector<int> DateTimeExtension::TodayDayMonthYear() {
  const eng::DateTime now = eng::Clock::Now();
  return {now.day, now.month, now.year};
}

bool DateTimeExtension::IsDifferentDay(const std::vector<int>& dayMonthYear) {
  // Checked before the indexing below; entries after the third are ignored.
  if (dayMonthYear.size() < 3) return true;
  const eng::DateTime now = eng::Clock::Now();
  return dayMonthYear[0] != now.day || dayMonthYear[1] != now.month || dayMonthYear[2] != now.year;
}
