/*
 * Reads typed fields from JSON objects and turns each mismatch into a failure whose message names
 * the key or the thing being read. The readers look a key up, test the type of its value and only
 * then extract it, so a missing key and a wrong type are reported differently.
 */
#include "platform/base/JsonReader.h"

#include <algorithm>
#include <charconv>

namespace pc::json {
namespace {

std::string quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

// Decimal digits with an optional minus sign, nothing else, within the int range.
bool parseDecimal(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, out);
  // The whole text must be used: "-7" passes, while "+7", " 7" and "7.0" fail. "12a" fails too but
  // leaves 12 in out, so out counts only when this returns true.
  return error == std::errc() && end == last;
}

}  // namespace

// Stops at the first unknown key in member order. A value that is not an object has no members and
// passes, so its type needs a separate check.
Status onlyKeys(const Json& object, std::span<const std::string_view> allowed, std::string_view what) {
  for (const auto& [key, value] : object.members()) {
    (void)value;
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    return Status::fail("unknown key " + quoted(key) + " in " + std::string(what) + " (expected " + list + ")");
  }
  return {};
}

Result<int> wholeNumber(const Json& value, std::string_view what) {
  // A float fails even when it has no fraction, as 3.0 does.
  auto i = value.getInt<int>();
  if (!i) return Result<int>::fail(std::string(what) + " must be a whole number, got " + value.dump());
  return *i;
}

Result<int> readInt(const Json& object, std::string_view key, DigitsAllowed digits) {
  const Json* v = object.find(key);
  const std::string name = quoted(key);
  const bool textAllowed = digits == DigitsAllowed::Yes;
  // A key that is present with a null value is not missing; it gets the type message at the end.
  if (!v) return Result<int>::fail(name + " is missing");
  // Testing for any number first gives 2.5 or an integer too large for int the range message
  // instead of the type message.
  if (v->isNumber()) {
    if (auto i = v->getInt<int>()) return *i;
    return Result<int>::fail(name + " is not a whole number in the int range (got " + v->dump() + ")");
  }
  if (const std::string* s = v->getString(); s && textAllowed) {
    int i = 0;
    if (parseDecimal(*s, i)) return i;
    // Long texts are cut to 32 bytes to keep the message short.
    std::string shown = s->size() > 32 ? s->substr(0, 32) + "..." : *s;
    return Result<int>::fail(name + " is not a decimal whole number in the int range (got \"" + shown + "\")");
  }
  return Result<int>::fail(name + " must be a " + std::string(textAllowed ? "number or a text of digits" : "number") +
                           ", got " + std::string(toString(v->type())));
}

Result<std::string> readText(const Json& object, std::string_view key) {
  const Json* v = object.find(key);
  const std::string name = quoted(key);
  if (!v) return Result<std::string>::fail(name + " is missing");
  // An empty text is accepted.
  if (const std::string* s = v->getString()) return *s;
  return Result<std::string>::fail(name + " must be a text, got " + std::string(toString(v->type())));
}

}  // namespace pc::json
