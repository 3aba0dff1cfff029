/*
 * Each call is recorded before it is answered, so a request that is made to fail still appears in
 * the records; a query itself cannot fail and falls back to false or empty text.
 */
#include "support/RecordingNativeBridge.h"

namespace pc::test {

Status RecordingNativeBridge::request(int code, std::string_view arg) {
  requests_.push_back({code, std::string(arg)});
  if (!requestError_.empty()) return Status::fail(requestError_);
  return {};
}

Result<bool> RecordingNativeBridge::queryFlag(std::string_view method) {
  queries_.emplace_back(method);
  auto it = flags_.find(method);
  return it != flags_.end() && it->second;
}

Result<std::string> RecordingNativeBridge::queryText(std::string_view method) {
  queries_.emplace_back(method);
  auto it = texts_.find(method);
  return it != texts_.end() ? it->second : std::string();
}

}  // namespace pc::test
