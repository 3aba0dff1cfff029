/*
 * Turns incoming JSON text into typed values in two stages: parse reads the envelope, and its msg
 * text can then go to parsePayResult or parseRedeem, which treat it as a JSON document of its own.
 * All three check the whole text first, then read their fields in a fixed order and return the
 * first failure. A result is built only after its last field has been read, so a caller never gets
 * a half-filled one.
 */
#include "sdk/AndroidMessage.h"

#include "platform/base/Json.h"
#include "platform/base/JsonReader.h"

namespace game {
namespace {

pc::Result<pc::Json> parseObject(std::string_view text) {
  // The limits count per document: a msg text parsed later starts again with its own size and a
  // depth of 16.
  auto parsed = pc::Json::parse(text, pc::JsonLimits{AndroidMessage::kMaxBytes, AndroidMessage::kMaxDepth});
  if (!parsed.ok()) return pc::Result<pc::Json>::fail("not valid JSON within the limits: " + parsed.error());
  if (!parsed.value().isObject())
    return pc::Result<pc::Json>::fail("expected a JSON object, got " +
                                      std::string(pc::toString(parsed.value().type())));
  return parsed;
}

}  // namespace

pc::Result<AndroidMessage> AndroidMessage::parse(std::string_view data) {
  auto object = parseObject(data);
  if (!object.ok()) return object.failure();
  // Digits in quotes are accepted too, so 7 and "7" both give 7.
  auto type = pc::json::readInt(object.value(), "type", pc::json::DigitsAllowed::Yes);
  if (!type.ok()) return type.failure();
  auto msg = pc::json::readText(object.value(), "msg");
  if (!msg.ok()) return msg.failure();
  AndroidMessage m;
  m.type = type.value();
  m.msg = std::move(msg.value());
  return m;
}

pc::Result<AndroidMessage::PayResult> AndroidMessage::parsePayResult(std::string_view msg) {
  auto object = parseObject(msg);
  if (!object.ok()) return object.failure();
  auto code = pc::json::readInt(object.value(), "payResult", pc::json::DigitsAllowed::Yes);
  if (!code.ok()) return code.failure();
  auto productId = pc::json::readText(object.value(), "productId");
  if (!productId.ok()) return productId.failure();
  auto orderId = pc::json::readText(object.value(), "orderId");
  if (!orderId.ok()) return orderId.failure();
  return PayResult{code.value(), std::move(productId.value()), std::move(orderId.value())};
}

pc::Result<AndroidMessage::Redeem> AndroidMessage::parseRedeem(std::string_view msg) {
  auto object = parseObject(msg);
  if (!object.ok()) return object.failure();
  // Without DigitsAllowed, unlike type and payResult: the layout has propNumber as a bare number
  // only.
  auto number = pc::json::readInt(object.value(), "propNumber");
  if (!number.ok()) return number.failure();
  auto propType = pc::json::readText(object.value(), "propType");
  if (!propType.ok()) return propType.failure();
  auto text = pc::json::readText(object.value(), "msg");
  if (!text.ok()) return text.failure();
  return Redeem{number.value(), std::move(propType.value()), std::move(text.value())};
}

}  // namespace game
