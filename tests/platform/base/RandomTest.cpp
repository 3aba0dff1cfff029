/*
 * Checks that pc::Random gives a sequence fixed by its seed and keeps every draw within its
 * bounds. Some tests compare two generators step by step or against std::mt19937_64, and others
 * draw many numbers from one fixed seed, so their statistical checks give the same result on every
 * run. Each draw moves the generator on, so the order and number of calls matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/base/Random.h"

namespace pc {
namespace {

std::vector<int> draws(Random& r, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(r.range(0, 1000));
  return out;
}

TEST(Random, SameSeedSameSequenceAndReseedStartsOver) {
  Random a(42), b(42), c(43);
  const auto first = draws(a, 200);
  EXPECT_EQ(first, draws(b, 200));
  EXPECT_NE(first, draws(c, 200));
  a.reseed(42);
  EXPECT_EQ(draws(a, 200), first);
  // Both generators have made 200 draws since their seed, so they stand at the same place and must
  // go on alike.
  EXPECT_EQ(a.value(), b.value());
  EXPECT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
}

TEST(Random, ValueIsTheTop24BitsOfTheStandardGenerator) {
  // The generator is the one the standard fully specifies, so the sequence cannot change with
  // the library; the mapping is ours.
  Random r(7);
  std::mt19937_64 reference(7);
  for (int i = 0; i < 100; ++i) {
    // The shift leaves 24 bits, 0 to 16777215. Dividing by the largest of them makes both 0 and 1
    // reachable.
    const auto expected = static_cast<float>(static_cast<double>(reference() >> 40) / 16777215.0);
    ASSERT_EQ(r.value(), expected) << i;
  }
}

TEST(Random, SequenceForAFixedSeedStaysTheSame) {
  // Replays depend on these numbers; a change of mapping must be a deliberate one.
  Random r(2024);
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) seen.push_back(r.range(0, 100));
  EXPECT_EQ(seen, (std::vector<int>{74, 69, 81, 14, 12, 77, 16, 5}));
}

TEST(Random, IntRangeStaysInBoundsAndReachesEveryValue) {
  Random r(1);
  std::array<int, 7> counts{};
  for (int i = 0; i < 70'000; ++i) {
    const int v = r.range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    // The upper bound is excluded, so the seven values -3 to 3 map to indexes 0 to 6, each
    // expected 70,000 / 7 = 10,000 times.
    ++counts[static_cast<std::size_t>(v + 3)];
  }
  for (int n : counts) EXPECT_NEAR(n, 10'000, 500);  // fixed seed: no flakiness
  for (int i = 0; i < 1000; ++i) {
    // This span is 4294967295, more than an int can hold, so the width must not be computed in
    // int.
    const int v = r.range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, EmptyIntRangeGivesTheMinimum) {
  Random r(3);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.range(0, 1), 0);
}

TEST(Random, FloatsStayWithinTheirBounds) {
  Random r(9);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 100'000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float f = r.range(0.1f, 0.3f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.3f);
    // Float bounds may come in either order, unlike int bounds, where a reversed range gives the
    // first argument.
    const float swapped = r.range(2.0f, -2.0f);
    ASSERT_GE(swapped, -2.0f);
    ASSERT_LE(swapped, 2.0f);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace pc
