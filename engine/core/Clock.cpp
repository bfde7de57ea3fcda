/*
 * Converts calendar dates to and from a single tick count, and supplies the current time from
 * either the system or a pinned moment. Date arithmetic goes through ticks: the day-number helpers
 * handle the calendar part and plain division the time of day. The Clock functions share one
 * ClockState, and Advance has an effect only after SetFixed, until UseSystem is called.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86400;

// Days since 0001-01-01 for a civil date (Howard Hinnant's algorithm, shifted).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the very end. For 0001-01-01 this gives y = 0, doy = 306 and a final result of
  // day 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t unixDays = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
  return unixDays + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

// Inverse of DaysFromCivil, with the same March-based year. Day 0 gives doy 306 and mp 10, hence
// month 1, day 1, and the year goes from 0 back up to 1.
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
  std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Taking out the leap days first makes each year 365 days long, so the division gives the right
  // year even on its last day.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// The ticks count only while fixed is true; UseSystem leaves the old value behind, unread.
struct ClockState {
  bool fixed = false;
  std::int64_t ticks = 0;
};
ClockState& State() {
  static ClockState s;
  return s;
}

DateTime SystemNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  DateTime dt;
  dt.year = local.tm_year + 1900;
  dt.month = local.tm_mon + 1;
  dt.day = local.tm_mday;
  dt.hour = local.tm_hour;
  dt.minute = local.tm_min;
  dt.second = local.tm_sec;
  // std::tm stops at whole seconds, so the milliseconds come from the time point itself.
  dt.millisecond =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return dt;
}

}  // namespace

std::int64_t DateTime::Ticks() const {
  const std::int64_t days = DaysFromCivil(year, month, day);
  const std::int64_t secs = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
  return days * kTicksPerDay + secs * kTicksPerSecond + static_cast<std::int64_t>(millisecond) * 10'000;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
  // Moments before year 1 are clamped to 0001-01-01 00:00:00, which also bounds AddSeconds with a
  // large negative argument.
  if (ticks < 0) ticks = 0;
  DateTime dt;
  const std::int64_t days = ticks / kTicksPerDay;
  std::int64_t rest = ticks % kTicksPerDay;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  rest %= 3600 * kTicksPerSecond;
  dt.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
  rest %= 60 * kTicksPerSecond;
  dt.second = static_cast<int>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  // Ticks below a millisecond are dropped here. A pinned clock keeps its raw ticks, so many tiny
  // Advance calls still add up.
  dt.millisecond = static_cast<int>(rest / 10'000);
  return dt;
}

DateTime DateTime::AddSeconds(double seconds) const {
  return FromTicks(Ticks() + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)));
}

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((DaysFromCivil(year, month, day) + 1) % 7);
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
  DateTime dt;
  char tail = 0;
  // The extra %c matches only if something follows the seconds, making the count 7. Trailing text,
  // even a space, is therefore rejected.
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &dt.year, &dt.month, &dt.day, &dt.hour, &dt.minute, &dt.second,
                  &tail) != 6)
    return false;
  // The month must be checked before DaysInMonth, which uses it as an array index.
  if (dt.year < 1 || dt.year > 9999 || dt.month < 1 || dt.month > 12 || dt.day < 1 ||
      dt.day > DaysInMonth(dt.year, dt.month) || dt.hour < 0 || dt.hour > 23 || dt.minute < 0 || dt.minute > 59 ||
      dt.second < 0 || dt.second > 59)
    return false;
  out = dt;
  return true;
}

namespace Clock {
DateTime Now() {
  const ClockState& s = State();
  return s.fixed ? DateTime::FromTicks(s.ticks) : SystemNow();
}
void SetFixed(const DateTime& moment) {
  State().fixed = true;
  State().ticks = moment.Ticks();
}
void UseSystem() { State().fixed = false; }
bool IsFixed() { return State().fixed; }
void Advance(double seconds) {
  if (State().fixed) State().ticks += static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond));
}
}  // namespace Clock

}  // namespace eng
