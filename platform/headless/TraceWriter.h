#pragma once
// The trace of a run: one JSON object a line, each with "t" (game seconds) and "frame", then
// "event" and its members:
//
//   {"t":0,"frame":0,"event":"scene","name":"Splash"}
//   {"t":1.5,"frame":90,"event":"log","level":"error","text":"..."}
//   {"t":..,"frame":..,"event":"sound","action":"play","source":"Music"}   play|stop|mute|unmute
//   {"t":..,"frame":..,"event":"native","code":5,"arg":""}                  requests to the native side
//   {"t":..,"frame":..,"event":"query","method":"getVideoFlag","result":"true"}
//   {"t":..,"frame":..,"event":"open-url","url":"..."}
//   {"t":..,"frame":..,"event":"flush"}
//   {"t":..,"frame":..,"event":"quit"}
//   {"t":..,"frame":..,"event":"hint","action":"show","path":"Canvas/TutorialHolder"}   show|hide
//
// It is a world observer and a log sink. The sink is added at construction, so log lines from
// before the world exists (opening the store) are traced too, with t 0 and frame 0, and those
// after it was detached keep the last time it showed. Every line
// is flushed as it is written: a run that crashes keeps its trace up to the crash.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"
#include "platform/core/WorldObserver.h"

namespace pc {

class World;

class TraceWriter final : public WorldObserver {
 public:
  // Creates (or truncates) the file.
  static Result<std::unique_ptr<TraceWriter>> open(const std::filesystem::path& file);
  // Writes to a stream the caller keeps alive longer than the writer.
  explicit TraceWriter(std::ostream& out);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Starts observing the world and reading its clock; detach() (or the destructor) stops it,
  // and must run while the world still exists.
  void attach(World& world);
  void detach();

  // Flushes and closes the file (a stream given by the caller is flushed only); fails when that
  // or any line before it could not be written (a full disk, /dev/full), naming the file. Lines
  // after it are dropped.
  Status close();

  void sceneLoaded(std::string_view name) override;
  void sound(std::string_view action, std::string_view source) override;
  void nativeRequest(int code, std::string_view arg) override;
  void nativeQuery(std::string_view method, std::string_view result) override;
  void openUrl(std::string_view url) override;
  void flushed() override;
  void quit() override;
  void hint(std::string_view action, std::string_view path) override;

 private:
  TraceWriter(std::unique_ptr<std::ofstream> file, std::filesystem::path path);
  void logLine(LogLevel level, std::string_view text);
  Json event(std::string_view name) const;
  void write(const Json& line);

  std::unique_ptr<std::ofstream> file_;
  std::filesystem::path path_;
  std::ostream& out_;
  bool failed_ = false;  // a write or flush failed: the trace on disk is incomplete
  bool closed_ = false;
  World* world_ = nullptr;
  // The clock when it was detached: lines written afterwards (the world's own teardown) keep it.
  double lastTime_ = 0;
  std::uint64_t lastFrame_ = 0;
  Log::SinkId sink_ = 0;
};

}  // namespace pc
