/*
 * Checks how the typed readers of pc::json turn one member of a parsed object into a value, or
 * into an error text that names the key. Each JSON text is parsed by object() and handed to a
 * reader, whose result is compared by value on success and by message on failure. The message
 * wording is therefore pinned here too.
 */
#include <gtest/gtest.h>

#include "platform/base/JsonReader.h"

namespace {

using pc::json::DigitsAllowed;

// After a failed parse this returns an empty object, so value() is not called on an error and the
// test carries on with the failure recorded.
pc::Json object(std::string_view text) {
  auto parsed = pc::Json::parse(text);
  EXPECT_TRUE(parsed.ok()) << text;
  return parsed.ok() ? parsed.value() : pc::Json::object();
}

TEST(JsonReader, ReadIntTakesWholeNumbersAndDigitsOnlyWhereAllowed) {
  struct Case {
    const char* json;
    DigitsAllowed digits;
    int want;           // when error is empty
    const char* error;  // start of the message otherwise
  };
  // An int ends at 2147483647, so 2147483648 is refused both as a number and as digits, with a
  // different message for each.
  const Case cases[] = {
      {R"({"n": 7})", DigitsAllowed::No, 7, ""},
      {R"({"n": -2147483648})", DigitsAllowed::No, -2147483648, ""},
      {R"({"n": "7"})", DigitsAllowed::Yes, 7, ""},
      {R"({"n": "-12"})", DigitsAllowed::Yes, -12, ""},
      {R"({"n": "7"})", DigitsAllowed::No, 0, "'n' must be a number, got"},
      {R"({"n": "7 "})", DigitsAllowed::Yes, 0, "'n' is not a decimal whole number"},
      {R"({"n": "2147483648"})", DigitsAllowed::Yes, 0, "'n' is not a decimal whole number"},
      {R"({"n": 2147483648})", DigitsAllowed::No, 0, "'n' is not a whole number in the int range"},
      {R"({"n": 1.5})", DigitsAllowed::No, 0, "'n' is not a whole number in the int range"},
      {R"({"n": true})", DigitsAllowed::Yes, 0, "'n' must be a number or a text of digits, got"},
      {R"({})", DigitsAllowed::Yes, 0, "'n' is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto r = pc::json::readInt(object(c.json), "n", c.digits);
    if (*c.error) {
      ASSERT_FALSE(r.ok());
      // Searching backwards from position 0 can only match at the start, so this is a prefix test
      // that leaves the end of the message open.
      EXPECT_EQ(r.error().rfind(c.error, 0), 0u) << r.error();
    } else {
      ASSERT_TRUE(r.ok()) << r.error();
      EXPECT_EQ(r.value(), c.want);
    }
  }
}

TEST(JsonReader, ReadTextAndOnlyKeysSayWhatIsWrong) {
  EXPECT_EQ(pc::json::readText(object(R"({"s": "hi"})"), "s").value(), "hi");
  EXPECT_EQ(pc::json::readText(object(R"({"s": 3})"), "s").error(), "'s' must be a text, got int");
  EXPECT_EQ(pc::json::readText(object(R"({})"), "s").error(), "'s' is missing");

  EXPECT_TRUE(pc::json::onlyKeys(object(R"({"a": 1, "b": 2})"), {"a", "b", "c"}, "a thing").ok());
  // Keys are compared with their case: 'exittime' does not pass for 'exitTime'.
  EXPECT_EQ(pc::json::onlyKeys(object(R"({"a": 1, "exittime": 2})"), {"a", "exitTime"}, "a transition").error(),
            "unknown key 'exittime' in a transition (expected a, exitTime)");
}

}  // namespace
