// Messages from the native SDK: the outer message, then its text read as each inner kind, the
// way the receiver reads them. Outside input: it may be refused, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk/AndroidMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto message = game::AndroidMessage::parse(text);
  const std::string_view inner = message.ok() ? std::string_view(message.value().msg) : text;
  (void)game::AndroidMessage::parsePayResult(inner);
  (void)game::AndroidMessage::parseRedeem(inner);
  return 0;
}
