/*
 * Pins down the behaviour of pc::Json from text to value and back: parsing, dumping, building in
 * code, typed queries and the limits on size and depth. Most tests parse a text with parseOk(),
 * then look at the value through its getters or compare its dump with an exact string. Tests of
 * refused input call Json::parse directly and look for the byte offset or the reason in the error.
 * The order of members and the split between integers and floats matter throughout, since both
 * must survive a round trip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace pc {
namespace {

// On failure this records the error and returns a null value, so the caller's later checks run on
// a valid object. The error text is read only when the parse failed.
Json parseOk(std::string_view text, JsonLimits limits = {}) {
  auto r = Json::parse(text, limits);
  EXPECT_TRUE(r.ok()) << text << ": " << (r.ok() ? "" : r.error());
  return r.ok() ? r.value() : Json();
}

// Wraps inner in depth arrays: nested(2, "1") gives [[1]], and with no inner text the innermost
// array is empty.
std::string nested(int depth, std::string_view inner = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(inner) +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonParse, ReadsEveryTypeWithItsValue) {
  const Json j = parseOk(R"({"n":null,"t":true,"f":false,"i":-42,"x":2.5,"s":"h\u00e9\n","a":[1,"two"],"o":{"k":0}})");
  ASSERT_TRUE(j.isObject());
  EXPECT_EQ(j.size(), 8u);
  EXPECT_TRUE(j.find("n")->isNull());
  EXPECT_EQ(j.find("t")->getBool(), true);
  EXPECT_EQ(j.find("f")->getBool(), false);
  EXPECT_EQ(j.find("i")->getInt<int>(), -42);
  EXPECT_TRUE(j.find("x")->isFloat());
  EXPECT_EQ(j.find("x")->getNumber(), 2.5);
  // U+00E9 is stored as UTF-8, which is the two bytes C3 A9.
  EXPECT_EQ(*j.find("s")->getString(), "h\xC3\xA9\n");
  EXPECT_EQ(j.find("a")->at(1), Json("two"));
  EXPECT_EQ(j.find("o")->find("k")->getInt<int>(), 0);
  // A missing key gives a null pointer, while the key "n" above, whose value is null, gives a
  // pointer to a null value.
  EXPECT_EQ(j.find("missing"), nullptr);
}

TEST(JsonParse, KeepsIntegersAndFloatsApart) {
  EXPECT_EQ(parseOk("3").type(), Json::Type::Int);
  EXPECT_EQ(parseOk("3.0").type(), Json::Type::Float);
  EXPECT_EQ(parseOk("3e0").type(), Json::Type::Float);
  EXPECT_EQ(parseOk("-9223372036854775808").getInt<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(parseOk("9223372036854775807").getInt<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
  // Past int64 a number is kept as a float rather than refused or wrapped.
  const Json big = parseOk("9223372036854775808");
  EXPECT_TRUE(big.isFloat());
  // The number is 2 to the power 63, which a double holds exactly, so comparing for equality is
  // right.
  EXPECT_EQ(big.getNumber(), 9223372036854775808.0);
}

TEST(JsonParse, RepeatedKeyKeepsFirstPlaceAndLastValue) {
  EXPECT_EQ(parseOk(R"({"a":1,"b":2,"a":3})").dump(), R"({"a":3,"b":2})");
  // Enough members to take the sorting path for large objects.
  std::string text = "{";
  // The keys run twice through k0 to k19, so k5 is written with 5 and later with 25. The last
  // value wins, which is i + 20 in the check below.
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + ",";
  text += "\"last\":true}";
  const Json j = parseOk(text);
  // 20 distinct keys and "last" make 21 members.
  ASSERT_EQ(j.size(), 21u);
  for (int i = 0; i < 20; ++i) {
    std::string key = "k";
    key += std::to_string(i);
    EXPECT_EQ(j.members()[static_cast<std::size_t>(i)].first, key);
    EXPECT_EQ(j.members()[static_cast<std::size_t>(i)].second.getInt<int>(), i + 20);
  }
  EXPECT_EQ(j.members()[20].first, "last");
}

TEST(JsonDump, RoundTripsCompactText) {
  // Each text is already in the exact form dump() writes, for instance "1e+300" with its plus sign
  // and "3.0" with its fraction. Another spelling of the same value would parse but fail the text
  // comparison.
  const std::vector<std::string> texts = {
      "null",
      "true",
      "-7",
      "0.1",
      "1e+300",
      "3.0",
      R"("quote \" backslash \\ tab \t ctrl \u0001 ")",
      "\"\xE2\x82\xAC \xF0\x9F\x90\xB6\"",
      "[]",
      "{}",
      R"([1,[2,[3,{}]],{"z":[],"a":{"b":null}}])",
      R"({"zebra":1,"apple":2,"mango":{"y":true,"b":false}})",
  };
  for (const auto& text : texts) {
    const Json j = parseOk(text);
    EXPECT_EQ(j.dump(), text);
    // The indented form has different text, so it is parsed again and compared as a value.
    EXPECT_EQ(parseOk(j.dump(2)), j) << text;
  }
}

TEST(JsonDump, FloatsStayFloatsAndReadBackExactly) {
  // -2.0 and 1e21 are whole numbers, so their dump must still mark them as floats. 5e-324 is the
  // smallest positive double and checks that no digits are lost at the edge of the range.
  for (double d : {0.1, 1.0 / 3.0, -2.0, 1e21, 5e-324, std::numeric_limits<double>::max()}) {
    const Json back = parseOk(Json(d).dump());
    EXPECT_TRUE(back.isFloat()) << Json(d).dump();
    EXPECT_EQ(back.getNumber(), d);
  }
  // JSON has no spelling for infinity or NaN, so both are written as null and do not read back as
  // numbers.
  EXPECT_EQ(Json(std::numeric_limits<double>::infinity()).dump(), "null");
  EXPECT_EQ(Json(std::numeric_limits<double>::quiet_NaN()).dump(), "null");
}

TEST(JsonDump, ReplacesInvalidUtf8SoTheOutputReadsBack) {
  // The literal is cut into pieces because a hex escape takes every hex digit that follows:
  // "\xFFb" would be read as one escape, not as a byte and a letter.
  const Json j(
      std::string("a\xFF"
                  "b\xC0\xAF"
                  "c\xED\xA0\x80"));
  const std::string text = j.dump();
  // Each bad byte becomes its own U+FFFD (EF BF BD): one for FF, two for the overlong C0 AF and
  // three for the surrogate ED A0 80.
  EXPECT_EQ(text,
            "\"a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD"
            "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
  EXPECT_TRUE(Json::parse(text).ok());
}

TEST(JsonDump, IndentedLayout) {
  Json j = Json::object();
  j.set("name", "Pip");
  Json list = Json::array();
  list.push(1);
  list.push(Json::object());
  j.set("list", list);
  j.set("empty", Json::array());
  // Empty containers stay on one line as {} and [] even when indenting, and there is no newline at
  // the end.
  EXPECT_EQ(j.dump(2), "{\n  \"name\": \"Pip\",\n  \"list\": [\n    1,\n    {}\n  ],\n  \"empty\": []\n}");
}

TEST(JsonBuild, MembersKeepInsertionOrderAndSetReplacesInPlace) {
  Json j = Json::object();
  j.set("zeta", 1);
  j.set("alpha", 2);
  j.set("mid", 3);
  // The key exists already, so its value changes type and keeps its place between zeta and mid.
  j.set("alpha", "changed");
  EXPECT_EQ(j.dump(), R"({"zeta":1,"alpha":"changed","mid":3})");
  std::vector<std::string> keys;
  for (const auto& [key, value] : j.members()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
}

TEST(JsonBuild, ArraysIterateInOrder) {
  Json a;  // null turns into an array on the first push
  for (int i = 0; i < 5; ++i) a.push(i * i);
  ASSERT_TRUE(a.isArray());
  std::vector<int> seen;
  for (const Json& e : a.items()) seen.push_back(*e.getInt<int>());
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 4, 9, 16}));
  // Reading past the end, or indexing a value that is no array, gives a null value instead of
  // failing. items() and members() likewise give an empty list on the wrong type.
  EXPECT_TRUE(a.at(5).isNull());
  EXPECT_TRUE(Json(3).at(0).isNull());
  EXPECT_TRUE(Json(3).items().empty());
  EXPECT_TRUE(a.members().empty());
}

TEST(JsonBuild, WrongContainerIsLoggedAndLeavesValueAlone) {
  std::vector<std::string> errors;
  // The sink writes into the local vector by reference, so it has to be removed before that vector
  // goes out of scope.
  const auto sink = Log::addSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  Json s("text");
  s.push(1);
  s.set("k", 2);
  Log::removeSink(sink);
  EXPECT_EQ(s, Json("text"));
  // push() and set() each log one error, as neither turns a string into a container.
  EXPECT_EQ(errors.size(), 2u);
}

TEST(JsonBuild, ConstructorsPickTheExpectedType) {
  EXPECT_EQ(Json(true).type(), Json::Type::Bool);
  EXPECT_EQ(Json(7).type(), Json::Type::Int);
  // 1 << 40 needs more than 32 bits, so this shows that the constructor does not narrow a wide
  // integer.
  EXPECT_EQ(Json(std::int64_t{1} << 40).getInt<std::int64_t>(), std::int64_t{1} << 40);
  EXPECT_EQ(Json(static_cast<std::uint8_t>(200)).getInt<int>(), 200);
  EXPECT_EQ(Json(1.5).type(), Json::Type::Float);
  EXPECT_EQ(Json("c").type(), Json::Type::String);
  EXPECT_EQ(Json(std::string("s")).type(), Json::Type::String);
  EXPECT_EQ(Json().type(), Json::Type::Null);
  // Equality looks at the type too: integer 1 and float 1.0 are different values.
  EXPECT_NE(Json(1), Json(1.0));
}

TEST(JsonQuery, GetIntChecksRangeAndType) {
  struct Case {
    const char* text;
    std::optional<std::uint8_t> asU8;
    std::optional<std::int8_t> asI8;
    std::optional<int> asInt;
    std::optional<std::uint64_t> asU64;
  };
  // An empty optional means the getter must refuse. 255 fits uint8 but not int8, and -1 fits the
  // signed types but is not wrapped into an unsigned one. 3.0 is refused everywhere because it was
  // parsed as a float, even though it is whole.
  const Case cases[] = {
      {"0", 0, 0, 0, 0},
      {"255", 255, std::nullopt, 255, 255},
      {"256", std::nullopt, std::nullopt, 256, 256},
      {"-1", std::nullopt, -1, -1, std::nullopt},
      {"-128", std::nullopt, -128, -128, std::nullopt},
      {"-129", std::nullopt, std::nullopt, -129, std::nullopt},
      {"2147483648", std::nullopt, std::nullopt, std::nullopt, 2147483648u},
      {"3.0", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"\"5\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const Json j = parseOk(c.text);
    EXPECT_EQ(j.getInt<std::uint8_t>(), c.asU8) << c.text;
    EXPECT_EQ(j.getInt<std::int8_t>(), c.asI8) << c.text;
    EXPECT_EQ(j.getInt<int>(), c.asInt) << c.text;
    EXPECT_EQ(j.getInt<std::uint64_t>(), c.asU64) << c.text;
  }
}

TEST(JsonQuery, OtherGettersRefuseOtherTypes) {
  const Json s("x");
  EXPECT_EQ(s.getBool(), std::nullopt);
  EXPECT_EQ(s.getNumber(), std::nullopt);
  EXPECT_EQ(s.find("x"), nullptr);
  EXPECT_EQ(s.size(), 0u);
  EXPECT_EQ(Json(1).getString(), nullptr);
  // getNumber() also takes an integer, widened to double, while getInt() does not take a float.
  EXPECT_EQ(Json(4).getNumber(), 4.0);
  EXPECT_FALSE(Json(0).getBool().has_value());
}

TEST(JsonLimits, RejectsTextOverTheSizeLimit) {
  const std::string text = "\"" + std::string(98, 'a') + "\"";  // 100 bytes
  // The limit is inclusive: 100 bytes pass at 100 and fail at 99.
  EXPECT_TRUE(Json::parse(text, {.maxBytes = 100}).ok());
  const auto r = Json::parse(text, {.maxBytes = 99});
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("100 bytes"), std::string::npos) << r.error();
}

TEST(JsonLimits, DepthLimitCountsNestedContainers) {
  // With the default limits 64 nested arrays pass and 65 do not.
  EXPECT_TRUE(Json::parse(nested(64), {}).ok());
  EXPECT_FALSE(Json::parse(nested(65), {}).ok());
  // Only containers count: three arrays around the number 1 have depth 3, and the number adds
  // nothing. That is why a bare 17 passes with a limit of 0 while [] does not.
  EXPECT_TRUE(Json::parse(nested(3, "1"), {.maxDepth = 3}).ok());
  EXPECT_FALSE(Json::parse(nested(4, "1"), {.maxDepth = 3}).ok());
  // Four objects are nested here, the outer one included, so objects count just as arrays do.
  EXPECT_FALSE(Json::parse(R"({"a":{"b":{"c":{}}}})", {.maxDepth = 3}).ok());
  EXPECT_TRUE(Json::parse("17", {.maxDepth = 0}).ok());
  EXPECT_FALSE(Json::parse("[]", {.maxDepth = 0}).ok());
}

TEST(JsonLimits, VeryDeepInputFailsWithoutExhaustingTheStack) {
  const std::string deep = nested(100'000);
  // maxBytes is raised to the length of the text, 200,000 bytes, so that the depth and not the
  // size is what gets refused.
  const auto r = Json::parse(deep, {.maxBytes = deep.size()});
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("deeper"), std::string::npos) << r.error();
  // Asking for more depth than values can safely hold is lowered to the ceiling.
  EXPECT_FALSE(Json::parse(deep, {.maxBytes = deep.size(), .maxDepth = 1'000'000}).ok());
  const auto unclosed = std::string(100'000, '{');
  EXPECT_FALSE(Json::parse(unclosed, {.maxBytes = unclosed.size()}).ok());
}

TEST(JsonLimits, ValuesAtTheDepthCeilingCopyDumpAndDestroy) {
  // The parser must accept exactly the ceiling, so that copying, dumping, comparing and destroying
  // are tried at the greatest depth a parsed value can have.
  const std::string text = nested(Json::kDepthCeiling, "0");
  auto r = Json::parse(text, {.maxDepth = Json::kDepthCeiling});
  ASSERT_TRUE(r.ok()) << r.error();
  const Json copy = r.value();
  EXPECT_EQ(copy.dump(), text);
  EXPECT_EQ(copy, r.value());
}

TEST(JsonLimits, RejectsNulBytesAnywhere) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of each literal. A plain C string would end at the first
  // NUL and the parser would never see it.
  for (const std::string& text : {"\0"s, "1\0"s, "[1]\0 trailing"s, "\"a\0b\""s, "{\"k\0\":1}"s, "[1,\0 2]"s}) {
    const auto r = Json::parse(text);
    ASSERT_FALSE(r.ok()) << "accepted a NUL at " << text.find('\0');
    EXPECT_NE(r.error().find("NUL byte at byte " + std::to_string(text.find('\0'))), std::string::npos) << r.error();
  }
}

TEST(JsonParse, SyntaxErrorsNameTheByteOffset) {
  struct Case {
    const char* text;
    std::size_t offset;
  };
  // The offset is where reading could not go on. For text that just ends it is the length: 13 for
  // the unterminated string, one quote and twelve letters. For the bad escape it is 6, the letter
  // after the backslash, and for [01] it is 2, the digit after the leading zero.
  const Case cases[] = {
      {"", 0},
      {"[1,]", 3},
      {"{\"a\":1,}", 7},
      {"{\"a\" 1}", 5},
      {"[1] x", 4},
      {"{'a':1}", 1},
      {"[01]", 2},
      {"tru", 3},
      {"[1,2", 4},
      {"\"unterminated", 13},
      {"\"bad \\q escape\"", 6},
      {"\"\xFF\"", 1},
      {"1e400", 4},
      {"NaN", 0},
      {"// comment\n1", 0},
  };
  for (const auto& c : cases) {
    const auto r = Json::parse(c.text);
    ASSERT_FALSE(r.ok()) << "accepted: " << c.text;
    // The colon ends the number, so an expected offset of 1 is not satisfied by an error at byte
    // 13.
    EXPECT_NE(r.error().find("at byte " + std::to_string(c.offset) + ":"), std::string::npos)
        << c.text << " -> " << r.error();
  }
}

}  // namespace
}  // namespace pc
