/*
 * Checks the two sources of local time. The simulated clock adds the whole seconds of a game-time
 * function to a fixed start, and the system clock is only checked for a plausible, printable
 * moment.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/time/SimulatedLocalClock.h"
#include "platform/time/SystemLocalClock.h"

namespace pc {
namespace {

TEST(SimulatedLocalClock, IsTheStartPlusWholeGameSeconds) {
  double game = 0.0;
  // The function captures the variable by reference, so each assignment below moves the same
  // clock.
  const SimulatedLocalClock clock({2024, 5, 14, 23, 59, 58}, [&] { return game; });
  EXPECT_EQ(clock.now(), (DateTime{2024, 5, 14, 23, 59, 58}));
  game = 1.999;
  EXPECT_EQ(clock.now(), (DateTime{2024, 5, 14, 23, 59, 59}));
  game = 2.0;
  EXPECT_EQ(clock.now(), (DateTime{2024, 5, 15, 0, 0, 0}));
  // Two whole seconds reach midnight on 15 May and three days more give 18 May; the half second is
  // dropped.
  game = 86400.0 * 3 + 2.5;
  EXPECT_EQ(clock.now(), (DateTime{2024, 5, 18, 0, 0, 0}));
}

TEST(SimulatedLocalClock, OddGameTimesStayInRange) {
  const DateTime start{2024, 1, 1, 0, 0, 0};
  EXPECT_EQ(SimulatedLocalClock(start, nullptr).now(), start);
  EXPECT_EQ(SimulatedLocalClock(start, [] { return std::numeric_limits<double>::quiet_NaN(); }).now(), start);
  // Rounds down, not towards zero: -0.5 becomes -1 second.
  EXPECT_EQ(SimulatedLocalClock(start, [] { return -0.5; }).now(), (DateTime{2023, 12, 31, 23, 59, 59}));
  // Converting infinity to an integer is undefined in C++, so it has to be caught before the
  // conversion.
  EXPECT_EQ(SimulatedLocalClock(start, [] { return std::numeric_limits<double>::infinity(); }).now(),
            (DateTime{9999, 12, 31, 23, 59, 59}));
}

TEST(SystemLocalClock, GivesAValidMomentThatPrintsAndParsesBack) {
  const DateTime now = SystemLocalClock().now();
  EXPECT_TRUE(now.isValid());
  EXPECT_GE(now.year, 2020);
  EXPECT_EQ(DateTime::parse(now.toText()), now);
}

}  // namespace
}  // namespace pc
