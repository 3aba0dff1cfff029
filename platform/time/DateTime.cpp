/*
 * Converts between calendar fields, fixed-width text and a signed count of seconds from 1970.
 * Fields become seconds through secondsOf and daysFromCivil, and fromEpochSeconds goes back
 * through civilFromDays after clamping to the supported years. Adding seconds takes that round
 * trip, so carries across days, months and years need no code of their own. Text goes through
 * parse, which relies on isValid to reject bad fields.
 */
#include "platform/time/DateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace pc {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds toward negative infinity where plain division rounds toward zero: floorDiv(-1, 86400) is
// -1, not 0. Moments before 1970 need this to land on the earlier day.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days from 1970-01-01 to year-month-day of the proleptic Gregorian calendar, for month 1..12 and
// any day (days past the month's end carry into the next ones). Counts in 400-year eras of
// 146097 days, with the year starting in March so that the leap day comes last.
constexpr std::int64_t daysFromCivil(std::int64_t year, int month, std::int64_t day) {
  // January and February count as the last months of the previous March-based year.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;                                     // 0..399
  // Gives the days before the month: 0 for March, (153 + 2) / 5 = 31 for April and 337 for
  // February.
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;  // of March 1st years
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 is the number of days from March 1st of year 0 to 1970-01-01.
  return era * 146097 + dayOfEra - 719468 + (day - 1);
}

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

// Inverse of daysFromCivil, using the same March-based eras.
constexpr Civil civilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = floorDiv(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;  // 0..146096
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 still gives year 399; without the last term it would give 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;  // 0..11
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

static_assert(daysFromCivil(1970, 1, 1) == 0);
// 11017 + 719468 is exactly 5 * 146097, so this date tests the first day of an era.
static_assert(daysFromCivil(2000, 3, 1) == 11017);
static_assert(civilFromDays(11017).year == 2000 && civilFromDays(11017).month == 3);

std::int64_t secondsOf(std::int64_t year, int month, int day, int hour, int minute, int second) {
  // Months outside 1..12 carry into the year, like the other fields carry into the next one up.
  const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
  // Month 0 gives m0 = -1, which takes one year off and leaves month 12.
  year += floorDiv(m0, 12);
  const int m = static_cast<int>(m0 - floorDiv(m0, 12) * 12) + 1;
  return daysFromCivil(year, m, day) * kSecondsPerDay + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

const std::int64_t kMinSeconds = secondsOf(DateTime::kMinYear, 1, 1, 0, 0, 0);
const std::int64_t kMaxSeconds = secondsOf(DateTime::kMaxYear, 12, 31, 23, 59, 59);

// The value of `count` decimal digits at text[at], or -1 when one of them is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    // No bounds check here: the caller must have made sure that at + count lies within the text.
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool DateTime::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::isValid() const {
  return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
         second <= 59;
}

std::string DateTime::toText() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
  // YYYY-MM-DD HH:MM:SS
  // 0123456789012345678
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const DateTime t{digits(text, 0, 4),  digits(text, 5, 2),  digits(text, 8, 2),
                   digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
  if (!t.isValid()) return std::nullopt;  // also catches the -1 of a non-digit
  return t;
}

std::int64_t DateTime::toEpochSeconds() const { return secondsOf(year, month, day, hour, minute, second); }

DateTime DateTime::fromEpochSeconds(std::int64_t seconds) {
  seconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
  const std::int64_t days = floorDiv(seconds, kSecondsPerDay);
  // Since days was rounded down, this is 0..86399 even before 1970: second -1 is day -1 with 86399
  // left, or 23:59:59.
  const int inDay = static_cast<int>(seconds - days * kSecondsPerDay);
  const Civil c = civilFromDays(days);
  return DateTime{static_cast<int>(c.year), c.month, c.day, inDay / 3600, inDay / 60 % 60, inDay % 60};
}

DateTime DateTime::addSeconds(std::int64_t seconds) const {
  std::int64_t sum;
  // A sum can only overflow when both parts have the same sign, so the sign of seconds tells which
  // end was passed.
  if (__builtin_add_overflow(toEpochSeconds(), seconds, &sum)) sum = seconds < 0 ? kMinSeconds : kMaxSeconds;
  return fromEpochSeconds(sum);
}

int DateTime::daysSinceEpoch() const {
  // The clamp also keeps the cast within int when the fields themselves are out of range.
  return static_cast<int>(std::clamp(floorDiv(toEpochSeconds(), kSecondsPerDay), floorDiv(kMinSeconds, kSecondsPerDay),
                                     floorDiv(kMaxSeconds, kSecondsPerDay)));
}

}  // namespace pc
