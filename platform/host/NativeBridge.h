#pragma once
// The channel to the native side of the app (the publisher SDK on a phone, a stand-in on the
// desktop, a recording fake in tests). Requests are coded integers with a text argument; queries
// are direct calls that return a value. Incoming messages go the other way: the native side
// posts them to the world (World::postNativeMessage), which delivers them between frames.
#include <string>
#include <string_view>

#include "platform/base/Result.h"

namespace pc {

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;
  virtual Status request(int code, std::string_view arg) = 0;
  virtual Result<bool> queryFlag(std::string_view method) = 0;
  virtual Result<std::string> queryText(std::string_view method) = 0;
};

// Answers every flag false and every text empty: a platform without a native side.
class NullNativeBridge final : public NativeBridge {
 public:
  Status request(int, std::string_view) override { return {}; }
  Result<bool> queryFlag(std::string_view) override { return false; }
  Result<std::string> queryText(std::string_view) override { return std::string(); }
};

}  // namespace pc
