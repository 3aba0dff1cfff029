#pragma once
// Checked reads of JSON that came from a file or from outside the program: scene and template
// descriptions, state machines, data assets and the SDK bridge's messages. Each read says what
// is wrong in words an author can act on ("'type' is missing", "unknown key 'positon' in an
// object (expected name, tag, ...)"); callers add where.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/Json.h"
#include "platform/base/Result.h"

namespace pc::json {

// Unknown members are refused so a misspelt key ("exittime") fails loudly instead of being
// silently ignored. `what` names the object in the message ("an object", "\"rect\"").
Status onlyKeys(const Json& object, std::span<const std::string_view> allowed, std::string_view what);
inline Status onlyKeys(const Json& object, std::initializer_list<std::string_view> allowed, std::string_view what) {
  return onlyKeys(object, std::span<const std::string_view>(allowed.begin(), allowed.size()), what);
}

// A whole number in the int range; `what` names the value in the message.
Result<int> wholeNumber(const Json& value, std::string_view what);

enum class DigitsAllowed { No, Yes };

// Member `key` of `object` as an int: a JSON whole number or, where allowed, a text of decimal
// digits with an optional minus sign ("7").
Result<int> readInt(const Json& object, std::string_view key, DigitsAllowed digits = DigitsAllowed::No);
// Member `key` of `object` as a text.
Result<std::string> readText(const Json& object, std::string_view key);

}  // namespace pc::json
