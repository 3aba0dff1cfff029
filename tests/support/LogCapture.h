#pragma once
// Collects the development log lines written while it lives, for tests that assert on them.
// Quiet: the lines are not echoed to stderr meanwhile.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace pc::test {

class LogCapture {
 public:
  explicit LogCapture(bool quiet = false) : quiet_(quiet) {
    if (quiet_) Log::setStderrEcho(false);
    id_ = Log::addSink([this](LogLevel level, std::string_view text) {
      lines.push_back(std::string(toString(level)) + ": " + std::string(text));
      texts.emplace_back(text);
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() {
    Log::removeSink(id_);
    if (quiet_) Log::setStderrEcho(true);
  }

  std::vector<std::string> lines;   // "level: text"
  std::vector<std::string> texts;   // the text of every line
  std::vector<std::string> errors;  // the text of error lines

  // Whether a line contains `part`.
  bool has(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  // Whether one error line contains both parts.
  bool hasError(std::string_view a, std::string_view b = {}) const {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(a) != std::string::npos && e.find(b) != std::string::npos;
    });
  }
  int count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }

 private:
  bool quiet_;
  Log::SinkId id_ = 0;
};

}  // namespace pc::test
