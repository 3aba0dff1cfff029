/*
 * Pins down the calendar type: its fixed 19-character text form, its validity rules, its
 * conversion to and from seconds since 1970, and its ordering. Most tests go through two
 * directions, text to value and back or seconds to value and back, so a mistake in one direction
 * shows up as a mismatch. Years 0 to 9999 are the whole range, and arithmetic that would leave it
 * stops at the nearest end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/time/DateTime.h"

namespace pc {
namespace {

// The single-digit fields show that each is padded to two digits. The loop then covers both ends
// of the range and a leap day in a century year.
TEST(DateTime, PrintsZeroPaddedAndParsesBack) {
  const DateTime t{2024, 5, 4, 3, 2, 1};
  EXPECT_EQ(t.toText(), "2024-05-04 03:02:01");
  EXPECT_EQ(DateTime::parse("2024-05-04 03:02:01"), t);
  for (const char* text :
       {"0000-01-01 00:00:00", "1970-01-01 00:00:00", "2000-02-29 23:59:59", "9999-12-31 23:59:59"}) {
    const auto parsed = DateTime::parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->toText(), text);
  }
}

// The early entries break the shape, the later ones have the right shape but a field out of range.
// "+024-05-04 03:02:01" and "2024-05-04 03:02:-1" have the right length and separators, so a
// number parser that accepts signs would let them through. A 60th second is refused too, so leap
// seconds cannot be written.
TEST(DateTime, RefusesEveryOtherText) {
  for (const char* text : {
           "",
           "2024-05-04",
           "2024-05-04 03:02",
           "2024-05-04 03:02:01 ",
           " 2024-05-04 03:02:01",
           "2024-05-04T03:02:01",
           "2024/05/04 03:02:01",
           "2024-5-04 03:02:01",
           "24-05-04 03:02:01",
           "2024-05-04 3:02:01",
           "2024-05-04 03:02:1x",
           "+024-05-04 03:02:01",
           "2024-05-04 03:02:-1",
           "2024-00-10 00:00:00",
           "2024-13-10 00:00:00",
           "2024-05-00 00:00:00",
           "2024-05-32 00:00:00",
           "2024-04-31 00:00:00",
           "2023-02-29 00:00:00",
           "1900-02-29 00:00:00",
           "2024-05-04 24:00:00",
           "2024-05-04 23:60:00",
           "2024-05-04 23:59:60",
           "14.5.2024 10:00:00",
       }) {
    EXPECT_FALSE(DateTime::parse(text)) << text;
  }
}

TEST(DateTime, MonthLengthsAndLeapYears) {
  struct Case {
    int year, month, days;
  };
  // 1900 and 2100 divide by 100 but not by 400, so February has 28 days; 2000 divides by 400 and
  // has 29. Month 13 yields 0 days instead of failing.
  const Case cases[] = {{2023, 1, 31}, {2023, 2, 28}, {2024, 2, 29}, {1900, 2, 28},  {2000, 2, 29},  {2100, 2, 28},
                        {2023, 4, 30}, {2023, 6, 30}, {2023, 9, 30}, {2023, 11, 30}, {2023, 12, 31}, {2023, 13, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(DateTime::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    // A length of 0 means there is no such month, so there is no last day to test.
    if (c.days > 0) {
      EXPECT_TRUE((DateTime{c.year, c.month, c.days, 0, 0, 0}.isValid()));
      EXPECT_FALSE((DateTime{c.year, c.month, c.days + 1, 0, 0, 0}.isValid()));
    }
  }
}

TEST(DateTime, EpochSecondsOfKnownMoments) {
  EXPECT_EQ(DateTime{}.toEpochSeconds(), 0);
  EXPECT_EQ((DateTime{2000, 3, 1, 0, 0, 0}.toEpochSeconds()), 951868800);
  // One second past the largest signed 32-bit value, so the count has to be 64 bits wide.
  EXPECT_EQ((DateTime{2038, 1, 19, 3, 14, 8}.toEpochSeconds()), std::int64_t{1} << 31);
  EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59}.toEpochSeconds()), -1);
  EXPECT_EQ(DateTime::fromEpochSeconds(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
  // Days before 1970 round down: -1 second belongs to day -1, whereas plain integer division by
  // 86400 would give day 0.
  EXPECT_EQ((DateTime{1969, 12, 31, 23, 59, 59}.daysSinceEpoch()), -1);
  EXPECT_EQ((DateTime{2024, 5, 14, 0, 0, 0}.daysSinceEpoch()), (DateTime{2024, 5, 14, 23, 59, 59}.daysSinceEpoch()));
}

TEST(DateTime, EpochRoundTripAcrossTheWholeRange) {
  // Every day boundary and a moment inside it, from year 0 to 9999, in strides that visit all
  // months, leap days and century years many times over.
  const std::int64_t first = DateTime{0, 1, 1, 0, 0, 0}.toEpochSeconds();
  const std::int64_t last = DateTime{9999, 12, 31, 23, 59, 59}.toEpochSeconds();
  // Starts one day below the first so that the strict comparison also holds on the first pass.
  int previousDay = DateTime::fromEpochSeconds(first).daysSinceEpoch() - 1;
  // The stride is 31 days, 1 hour and 7 seconds. The extra 3607 seconds shift the time of day on
  // each pass, and the day number still has to rise every time.
  for (std::int64_t s = first; s <= last; s += 86400 * 31 + 3607) {
    const DateTime t = DateTime::fromEpochSeconds(s);
    ASSERT_TRUE(t.isValid()) << s;
    ASSERT_EQ(t.toEpochSeconds(), s) << t.toText();
    ASSERT_EQ(DateTime::parse(t.toText()), t);
    ASSERT_GT(t.daysSinceEpoch(), previousDay);
    previousDay = t.daysSinceEpoch();
  }
}

TEST(DateTime, AddSecondsCrossesMonthYearAndLeapDay) {
  struct Case {
    DateTime from;
    std::int64_t seconds;
    DateTime to;
  };
  const Case cases[] = {
      {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
      {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
      {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
      {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
      {{2024, 4, 30, 10, 0, 0}, 86400, {2024, 5, 1, 10, 0, 0}},
      {{2024, 5, 14, 10, 0, 0}, 0, {2024, 5, 14, 10, 0, 0}},
      {{2024, 5, 14, 10, 0, 0}, 366LL * 86400, {2025, 5, 15, 10, 0, 0}},
  };
  // The last case adds 366 days to 14 May 2024 and lands on 15 May 2025, because the leap day of
  // 2024 is already past and the year between holds 365 days.
  for (const auto& c : cases) EXPECT_EQ(c.from.addSeconds(c.seconds), c.to) << c.from.toText() << " + " << c.seconds;
}

TEST(DateTime, SaturatesAtTheEndsOfTheRange) {
  const DateTime lowest{0, 1, 1, 0, 0, 0};
  const DateTime highest{9999, 12, 31, 23, 59, 59};
  EXPECT_EQ(DateTime::fromEpochSeconds(std::numeric_limits<std::int64_t>::max()), highest);
  EXPECT_EQ(DateTime::fromEpochSeconds(std::numeric_limits<std::int64_t>::min()), lowest);
  EXPECT_EQ(highest.addSeconds(1), highest);
  // A plain 64-bit addition would overflow here, since the moment itself is already a positive
  // count of seconds. The limit has to be applied without forming that sum.
  EXPECT_EQ(highest.addSeconds(std::numeric_limits<std::int64_t>::max()), highest);
  EXPECT_EQ(lowest.addSeconds(std::numeric_limits<std::int64_t>::min()), lowest);
}

TEST(DateTime, OrdersByCalendarThenClock) {
  // The earlier moment has the larger clock fields, so the day must decide before the hour is
  // looked at.
  EXPECT_LT((DateTime{2024, 5, 14, 23, 59, 59}), (DateTime{2024, 5, 15, 0, 0, 0}));
  EXPECT_LT((DateTime{2023, 12, 31, 0, 0, 0}), (DateTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_GT((DateTime{2024, 5, 14, 10, 0, 1}), (DateTime{2024, 5, 14, 10, 0, 0}));
  EXPECT_EQ((DateTime{2024, 5, 14, 10, 0, 0}), (DateTime{2024, 5, 14, 10, 0, 0}));
}

}  // namespace
}  // namespace pc
