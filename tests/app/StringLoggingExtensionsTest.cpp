/*
 * Checks the exact markup strings the logging helpers build, and that each colour value converts
 * to its lower-case name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StringLoggingExtensions.h"

namespace game {
namespace {

TEST(StringLoggingExtensions, WrapsTheMessageInItsMarkup) {
  using S = StringLoggingExtensions;
  EXPECT_EQ(S::Colored("hit", Colors::red), "<color=red>hit</color>");
  EXPECT_EQ(S::Colored("hit", Colors::darkblue), "<color=darkblue>hit</color>");
  EXPECT_EQ(S::Colored("hit", "#FF8800"), "<color=#FF8800>hit</color>");
  EXPECT_EQ(S::Sized("big", 20), "<size=20>big</size>");
  EXPECT_EQ(S::Bold("b"), "<b>b</b>");
  EXPECT_EQ(S::Italics("i"), "<i>i</i>");
  // Nested calls wrap from the inside out, and an empty message still gets its tags.
  EXPECT_EQ(S::Bold(S::Italics("")), "<b><i></i></b>");
}

TEST(Colors, NamesEveryValueAsDeclared) {
  const std::vector<std::string> names = {"aqua",  "black",  "blue",      "brown",  "cyan",    "darkblue", "fuchsia",
                                          "green", "grey",   "lightblue", "lime",   "magenta", "maroon",   "navy",
                                          "olive", "purple", "red",       "silver", "teal",    "white",    "yellow"};
  // The list follows the order of the enum, since each index is cast to a colour. A value inserted
  // in the middle would shift the names after it.
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    EXPECT_EQ(toString(static_cast<Colors>(i)), names[static_cast<std::size_t>(i)]);
  // The 21 names take values 0 to 20, so 21 is the first value outside the enum and gives an empty
  // string.
  EXPECT_EQ(toString(static_cast<Colors>(21)), "");
}

}  // namespace
}  // namespace game
