#include "sdk/AndroidMessage.h"

#include <charconv>

#include "platform/base/Json.h"

namespace game {
namespace {

pc::Result<pc::Json> parseObject(std::string_view text) {
  auto parsed = pc::Json::parse(text, pc::JsonLimits{AndroidMessage::kMaxBytes, AndroidMessage::kMaxDepth});
  if (!parsed.ok()) return pc::Result<pc::Json>::fail("not valid JSON within the limits: " + parsed.error());
  if (!parsed.value().isObject())
    return pc::Result<pc::Json>::fail("expected a JSON object, got " + std::string(pc::toString(parsed.value().type())));
  return parsed;
}

// Decimal digits with an optional minus sign, nothing else, within the int range.
bool parseDecimal(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, out);
  return error == std::errc() && end == last;
}

// A whole number given as a JSON integer or, where allowed, as a text of decimal digits.
pc::Result<int> readInt(const pc::Json& object, std::string_view key, bool textAllowed) {
  const pc::Json* v = object.find(key);
  const std::string name = "'" + std::string(key) + "'";
  if (!v) return pc::Result<int>::fail(name + " is missing");
  if (v->isNumber()) {
    if (auto i = v->getInt<int>()) return *i;
    return pc::Result<int>::fail(name + " is not a whole number in the int range (got " + v->dump() + ")");
  }
  if (const std::string* s = v->getString(); s && textAllowed) {
    int i = 0;
    if (parseDecimal(*s, i)) return i;
    std::string shown = s->size() > 32 ? s->substr(0, 32) + "..." : *s;
    return pc::Result<int>::fail(name + " is not a decimal whole number in the int range (got \"" + shown + "\")");
  }
  return pc::Result<int>::fail(name + " must be a " + std::string(textAllowed ? "number or a text of digits" : "number") +
                               ", got " + std::string(pc::toString(v->type())));
}

pc::Result<std::string> readText(const pc::Json& object, std::string_view key) {
  const pc::Json* v = object.find(key);
  const std::string name = "'" + std::string(key) + "'";
  if (!v) return pc::Result<std::string>::fail(name + " is missing");
  if (const std::string* s = v->getString()) return *s;
  return pc::Result<std::string>::fail(name + " must be a text, got " + std::string(pc::toString(v->type())));
}

}  // namespace

pc::Result<AndroidMessage> AndroidMessage::parse(std::string_view data) {
  using R = pc::Result<AndroidMessage>;
  auto object = parseObject(data);
  if (!object.ok()) return R::fail(object.error());
  auto type = readInt(object.value(), "type", true);
  if (!type.ok()) return R::fail(type.error());
  auto msg = readText(object.value(), "msg");
  if (!msg.ok()) return R::fail(msg.error());
  AndroidMessage m;
  m.type = type.value();
  m.msg = std::move(msg.value());
  return m;
}

pc::Result<AndroidMessage::PayResult> AndroidMessage::parsePayResult(std::string_view msg) {
  using R = pc::Result<PayResult>;
  auto object = parseObject(msg);
  if (!object.ok()) return R::fail(object.error());
  auto code = readInt(object.value(), "payResult", true);
  if (!code.ok()) return R::fail(code.error());
  auto productId = readText(object.value(), "productId");
  if (!productId.ok()) return R::fail(productId.error());
  auto orderId = readText(object.value(), "orderId");
  if (!orderId.ok()) return R::fail(orderId.error());
  return PayResult{code.value(), std::move(productId.value()), std::move(orderId.value())};
}

pc::Result<AndroidMessage::Redeem> AndroidMessage::parseRedeem(std::string_view msg) {
  using R = pc::Result<Redeem>;
  auto object = parseObject(msg);
  if (!object.ok()) return R::fail(object.error());
  auto number = readInt(object.value(), "propNumber", false);
  if (!number.ok()) return R::fail(number.error());
  auto propType = readText(object.value(), "propType");
  if (!propType.ok()) return R::fail(propType.error());
  auto text = readText(object.value(), "msg");
  if (!text.ok()) return R::fail(text.error());
  return Redeem{number.value(), std::move(propType.value()), std::move(text.value())};
}

}  // namespace game
