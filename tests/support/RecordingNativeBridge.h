#pragma once
// A native side for tests: records every request (code and text) and every query, and answers
// queries from flags and texts the test sets (unset flags read false, unset texts empty).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/NativeBridge.h"

namespace pc::test {

class RecordingNativeBridge final : public NativeBridge {
 public:
  struct Request {
    int code = 0;
    std::string arg;
    bool operator==(const Request&) const = default;
  };

  Status request(int code, std::string_view arg) override;
  Result<bool> queryFlag(std::string_view method) override;
  Result<std::string> queryText(std::string_view method) override;

  void setFlag(std::string method, bool value) { flags_[std::move(method)] = value; }
  void setText(std::string method, std::string value) { texts_[std::move(method)] = std::move(value); }
  // Makes every later request fail with this message (empty: requests succeed again).
  void failRequests(std::string message) { requestError_ = std::move(message); }

  const std::vector<Request>& requests() const { return requests_; }
  // Methods queried, flags and texts alike, in order.
  const std::vector<std::string>& queries() const { return queries_; }
  void clearRecords() {
    requests_.clear();
    queries_.clear();
  }

 private:
  std::map<std::string, bool, std::less<>> flags_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::string requestError_;
  std::vector<Request> requests_;
  std::vector<std::string> queries_;
};

}  // namespace pc::test
