#pragma once
// A local calendar date and time of day, naive (no time zone): what a clock on the wall shows.
// The game stores it as text ("last seen" moments) and compares days, so the text form is fixed
// and the arithmetic is plain proleptic Gregorian calendar arithmetic with 86400-second days.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

struct DateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..days in the month
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59 (no leap seconds)

  // The range that the text form can hold; epoch arithmetic saturates at these ends.
  static constexpr int kMinYear = 0;
  static constexpr int kMaxYear = 9999;

  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);  // 0 for a month outside 1..12

  // True when every field is in its range, the year included.
  bool isValid() const;

  // "YYYY-MM-DD HH:MM:SS", zero-padded.
  std::string toText() const;
  // Exactly the form toText writes, with every field in range; anything else is nullopt.
  static std::optional<DateTime> parse(std::string_view text);

  // Seconds since 1970-01-01 00:00:00 of the same naive calendar; defined for valid values.
  std::int64_t toEpochSeconds() const;
  // Saturates outside 0000-01-01 00:00:00 .. 9999-12-31 23:59:59.
  static DateTime fromEpochSeconds(std::int64_t seconds);
  DateTime addSeconds(std::int64_t seconds) const;
  // Whole days since 1970-01-01 (negative before it): equal for two times on the same date.
  int daysSinceEpoch() const;

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace pc
