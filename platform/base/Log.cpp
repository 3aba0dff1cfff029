/*
 * Writes each line to stderr first and then to the registered sinks. All calls share one
 * process-wide state, in which the enabled flag stops a line entirely and the echo flag mutes
 * stderr alone.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace pc {
namespace {

struct LogState {
  bool enabled = true;
  bool echo = true;
  Log::SinkId nextId = 1;
  std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
};

// Built on first use, so code running during static initialisation can already log.
LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

std::string_view toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  if (!s.enabled) return;
  // The text may be a slice with no terminating null, so its length is passed; the level names are
  // literals, which do end in one.
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", toString(level).data(), static_cast<int>(text.size()), text.data());
  // Copy: a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::setEnabled(bool enabled) { state().enabled = enabled; }
bool Log::enabled() { return state().enabled; }
void Log::setStderrEcho(bool echo) { state().echo = echo; }

Log::SinkId Log::addSink(Sink sink) {
  auto& s = state();
  // Ids count up instead of being positions, so removing one sink leaves the others' ids valid.
  const SinkId id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::removeSink(SinkId id) {
  auto& sinks = state().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace pc
