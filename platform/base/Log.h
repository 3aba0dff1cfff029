#pragma once
// The development log: trace lines only, nothing in the game depends on them. Process-wide, so
// that static game state and engine internals can log without a world at hand. Sinks receive
// every line while the log is enabled; the stderr sink can be muted for tests and benchmarks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pc {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  using SinkId = std::uint32_t;

  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  // Switching the log off silences every sink for the rest of the run (or until re-enabled).
  static void setEnabled(bool enabled);
  static bool enabled();
  static void setStderrEcho(bool echo);

  static SinkId addSink(Sink sink);
  static void removeSink(SinkId id);
};

}  // namespace pc
