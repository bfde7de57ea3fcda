#pragma once
// The local date and time the game reads. Normally the system clock; tests and
// scripts pin it to a moment, after which it advances only with game time.
#include <cstdint>
#include <string>

namespace eng {

struct DateTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  // 100-nanosecond ticks since 0001-01-01 00:00:00, the proleptic Gregorian
  // calendar with no time zone attached.
  std::int64_t Ticks() const;
  static DateTime FromTicks(std::int64_t ticks);
  DateTime AddSeconds(double seconds) const;
  int DayOfWeek() const;         // 0 = Sunday
  std::string ToString() const;  // "YYYY-MM-DD HH:MM:SS"
  // Parses "YYYY-MM-DD HH:MM:SS"; false on malformed or out-of-range text.
  static bool Parse(const std::string& text, DateTime& out);
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

constexpr std::int64_t kTicksPerSecond = 10'000'000;

namespace Clock {
DateTime Now();
void SetFixed(const DateTime& moment);
void UseSystem();
bool IsFixed();
// Moves a pinned clock on; the system clock ignores it.
void Advance(double seconds);
}  // namespace Clock

}  // namespace eng
