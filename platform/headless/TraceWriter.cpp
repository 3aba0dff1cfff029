/*
 * Writes world events and log messages as JSON, one object a line. A handler gets a line stamped
 * with time and frame from event(), adds its own members and hands it to write(), which flushes
 * it. The clock comes from the attached world, or from the values detach() saved. Write errors are
 * only remembered in failed_, so a caller learns of them through close().
 */
#include "platform/headless/TraceWriter.h"

#include <cmath>
#include <ostream>

#include "platform/core/World.h"

namespace pc {

Result<std::unique_ptr<TraceWriter>> TraceWriter::open(const std::filesystem::path& file) {
  auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (!*out) return Result<std::unique_ptr<TraceWriter>>::fail("cannot write the trace file '" + file.string() + "'");
  // Plain new, because std::make_unique cannot reach the private constructor.
  return std::unique_ptr<TraceWriter>(new TraceWriter(std::move(out), file));
}

// out_ refers to the stream that file_ owns, so file_ has to stay declared before out_ in the
// class.
TraceWriter::TraceWriter(std::unique_ptr<std::ofstream> file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)), out_(*file_) {
  // The sink captures this, so the destructor must remove it and the writer must not be copied.
  sink_ = Log::addSink([this](LogLevel level, std::string_view text) { logLine(level, text); });
}

TraceWriter::TraceWriter(std::ostream& out) : out_(out) {
  sink_ = Log::addSink([this](LogLevel level, std::string_view text) { logLine(level, text); });
}

TraceWriter::~TraceWriter() {
  detach();
  Log::removeSink(sink_);
}

// Detaching first keeps the writer on one world at a time and avoids registering twice with the
// same one.
void TraceWriter::attach(World& world) {
  detach();
  world_ = &world;
  world.addObserver(this);
}

void TraceWriter::detach() {
  if (!world_) return;
  // The clock has to be read before world_ is cleared, since event() uses these values from then
  // on.
  lastTime_ = world_->time().time;
  lastFrame_ = world_->frame();
  world_->removeObserver(this);
  world_ = nullptr;
}

Json TraceWriter::event(std::string_view name) const {
  const double t = world_ ? world_->time().time : lastTime_;
  const std::uint64_t frame = world_ ? world_->frame() : lastFrame_;
  Json line = Json::object();
  // Microseconds are plenty, and they keep float sums such as 0.1 + 0.2 readable.
  line.set("t", std::round(t * 1e6) / 1e6);
  line.set("frame", static_cast<std::int64_t>(frame));
  line.set("event", name);
  return line;
}

void TraceWriter::write(const Json& line) {
  if (closed_) return;
  out_ << line.dump() << '\n';
  out_.flush();
  // Stays set, so a failure early in the run still makes close() fail.
  if (!out_) failed_ = true;
}

Status TraceWriter::close() {
  if (closed_) return {};
  out_.flush();
  if (!out_) failed_ = true;
  if (file_) {
    file_->close();
    // Closing can itself fail while writing out the last data, so the state is checked again
    // afterwards.
    if (file_->fail()) failed_ = true;
  }
  closed_ = true;
  if (failed_)
    return Status::fail((path_.empty() ? std::string("the trace") : "the trace file '" + path_.string() + "'") +
                        " could not be written completely (is the disk full or the file not writable?)");
  return {};
}

void TraceWriter::logLine(LogLevel level, std::string_view text) {
  Json line = event("log");
  line.set("level", toString(level));
  line.set("text", text);
  write(line);
}

void TraceWriter::sceneLoaded(std::string_view name) {
  Json line = event("scene");
  line.set("name", name);
  write(line);
}

void TraceWriter::sound(std::string_view action, std::string_view source) {
  Json line = event("sound");
  line.set("action", action);
  line.set("source", source);
  write(line);
}

void TraceWriter::nativeRequest(int code, std::string_view arg) {
  Json line = event("native");
  line.set("code", code);
  line.set("arg", arg);
  write(line);
}

void TraceWriter::nativeQuery(std::string_view method, std::string_view result) {
  Json line = event("query");
  line.set("method", method);
  line.set("result", result);
  write(line);
}

void TraceWriter::openUrl(std::string_view url) {
  Json line = event("open-url");
  line.set("url", url);
  write(line);
}

// Flush and quit have no members of their own, so the stamped line is written as it is.
void TraceWriter::flushed() { write(event("flush")); }

void TraceWriter::quit() { write(event("quit")); }

void TraceWriter::hint(std::string_view action, std::string_view path) {
  Json line = event("hint");
  line.set("action", action);
  line.set("path", path);
  write(line);
}

}  // namespace pc
