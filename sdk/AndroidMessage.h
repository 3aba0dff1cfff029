#pragma once
// Incoming messages from the native SDK, checked before anything acts on them. The text comes
// from outside the program, so it is bounded (size, nesting), must hold no NUL byte, and every
// number must be a whole number that fits an int; anything else is refused with a message that
// says what is wrong.
//
// Layout: {"type": 7 or "7", "msg": "..."}. For a purchase result "msg" holds the text of
// {"payResult": 0 or "0", "productId": "...", "orderId": "..."}; for a gift-redeem result the
// text of {"propNumber": 3, "propType": "...", "msg": "..."}.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace game {

class AndroidMessage {
 public:
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  static constexpr int kMaxDepth = 16;

  int type = 0;
  std::string msg;

  struct PayResult {
    int payResult = 0;
    std::string productId;
    std::string orderId;
  };
  struct Redeem {
    int propNumber = 0;
    std::string propType;
    std::string msg;
  };

  // The outer message; its type is any int (whether it is a known one is the receiver's call).
  static pc::Result<AndroidMessage> parse(std::string_view data);
  static pc::Result<PayResult> parsePayResult(std::string_view msg);
  static pc::Result<Redeem> parseRedeem(std::string_view msg);
};

}  // namespace game
