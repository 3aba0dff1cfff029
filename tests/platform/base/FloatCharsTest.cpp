#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "platform/base/FloatChars.h"

namespace pc {
namespace {

// The strtod path (what the web build reads numbers with) must agree with std::from_chars on
// every kind of input the game's files and command lines have, including the ones strtod would
// take and from_chars refuses.
TEST(FloatChars, TheStrtodPathAgreesWithFromChars) {
  const std::string_view inputs[] = {
      "0",    "1.5",  "-2.25", ".5", "5.",  "1e3",   "1E-3",   "12px",   "3,4", "  1",  "+1",
      "0x10", "-0x1", "",      "-",  "abc", "1e999", "-1e999", "1e-999", "inf", "-nan", "1.5.2",
  };
  for (std::string_view in : inputs) {
    SCOPED_TRACE(std::string("input '") + std::string(in) + "'");
    const char* first = in.data();
    const char* last = in.data() + in.size();
    auto agree = [&](auto expected) {
      auto actual = expected;
      const auto want = std::from_chars(first, last, expected);
      const auto got = detail::strtodFromChars(first, last, actual);
      EXPECT_EQ(got.ec, want.ec);
      if (want.ec == std::errc()) {
        EXPECT_EQ(got.ptr - first, want.ptr - first);
        if (expected == expected) {  // NaN aside
          EXPECT_EQ(actual, expected);
        }
      }
    };
    agree(7.0);
    agree(7.0f);
  }
}

TEST(FloatChars, AFloatOutOfItsRangeIsRefused) {
  const std::string_view in = "1e39";  // fits a double
  float f = 0;
  EXPECT_EQ(detail::strtodFromChars(in.data(), in.data() + in.size(), f).ec, std::errc::result_out_of_range);
  EXPECT_EQ(floatFromChars(in.data(), in.data() + in.size(), f).ec, std::errc::result_out_of_range);
}

TEST(FloatChars, TheSnprintfPathWritesAsShortAsToCharsAndReadsBack) {
  for (double v : {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 100000.0, 1e21, 2.5e-8, -123.456, 5e-324, 1.7976931348623157e308}) {
    SCOPED_TRACE(v);
    char want[64], got[64];
    const auto w = std::to_chars(want, want + sizeof want, v);
    const auto g = detail::snprintfToChars(got, got + sizeof got, v);
    ASSERT_EQ(g.ec, std::errc());
    const std::string text(got, g.ptr);
    double back = 1;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc());
    EXPECT_EQ(back, v) << text;
    EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
    // Same significant digits: at most the exponent is written differently ("1e+05" / "100000").
    EXPECT_LE(text.size(), static_cast<std::size_t>(w.ptr - want) + 3) << text << " vs " << std::string(want, w.ptr);
  }
}

}  // namespace
}  // namespace pc
