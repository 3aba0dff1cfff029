/*
 * Turns pointer actions into the lines of a text script. The latest move waits in heldMove_ until
 * a move at another game time, another kind of action, or finish() pushes it out. waitUntil() then
 * bridges the gap between written_ and the action's time before the action's own line goes out.
 * Calls are expected in order of game time, since a time behind written_ adds no wait. After
 * finish(), further actions are ignored.
 */
#include "platform/shell/ScriptRecorder.h"

#include <fmt/format.h>

#include <cmath>

namespace pc {
namespace {

// Reference pixels to 0.1 px, without a trailing ".0".
std::string coordinate(float v) {
  const double rounded = std::round(static_cast<double>(v) * 10.0) / 10.0;
  // A value such as -0.04 rounds to negative zero, which compares equal to 0 and is replaced here,
  // so no "-0" reaches the script.
  return fmt::format("{}", rounded == 0 ? 0.0 : rounded);
}

std::string point(Vec2 p) { return coordinate(p.x) + " " + coordinate(p.y); }

}  // namespace

Result<std::unique_ptr<ScriptRecorder>> ScriptRecorder::open(const std::filesystem::path& file,
                                                             std::string_view header) {
  auto out = std::make_unique<std::ofstream>(file, std::ios::binary | std::ios::trunc);
  if (!*out) return Result<std::unique_ptr<ScriptRecorder>>::fail("cannot write the recording '" + file.string() + "'");
  return std::unique_ptr<ScriptRecorder>(new ScriptRecorder(std::move(out), header));
}

// out_ refers into file_, so file_ has to stay declared before it in the class.
ScriptRecorder::ScriptRecorder(std::unique_ptr<std::ofstream> file, std::string_view header)
    : file_(std::move(file)), out_(*file_) {
  writeHeader(header);
}

ScriptRecorder::ScriptRecorder(std::ostream& out, std::string_view header) : out_(out) { writeHeader(header); }

void ScriptRecorder::writeHeader(std::string_view header) {
  std::size_t start = 0;
  while (start < header.size()) {
    // A last line without a newline ends at the header's size; start then passes the size and the
    // loop stops.
    const std::size_t end = std::min(header.find('\n', start), header.size());
    line("# " + std::string(header.substr(start, end - start)));
    start = end + 1;
  }
}

void ScriptRecorder::line(const std::string& text) {
  out_ << text << '\n';
  out_.flush();
}

void ScriptRecorder::waitUntil(double gameTime) {
  // The gap is measured from the rounded sum already written, not from the previous action: times
  // 0.01666 and 0.03333 give waits of 0.0167 and 0.0166, together 0.0333.
  const double seconds = std::round((gameTime - written_) * 1e4) / 1e4;
  if (seconds <= 0) return;
  written_ += seconds;
  line(fmt::format("wait {}", seconds));
}

void ScriptRecorder::flushMove() {
  if (!heldMove_) return;
  const auto [at, time] = *heldMove_;
  heldMove_.reset();
  waitUntil(time);
  line("move " + point(at));
  pointer_ = at;
}

void ScriptRecorder::record(PointerAction::Type type, Vec2 reference, double gameTime) {
  if (finished_) return;
  if (type == PointerAction::Type::Move) {
    // A move at the same game time replaces the held one; one at a different time first writes the
    // held one with its own time.
    if (heldMove_ && heldMove_->second != gameTime) flushMove();
    heldMove_ = std::make_pair(reference, gameTime);
    return;
  }
  // The held move happened earlier, so its wait and line must precede those of this action.
  flushMove();
  waitUntil(gameTime);
  switch (type) {
    case PointerAction::Type::Press:
      line("press " + point(reference));
      pointer_ = reference;
      break;
    case PointerAction::Type::Release:
      // A script's release happens where the pointer is: put it there first if it is elsewhere.
      if (!pointer_ || point(*pointer_) != point(reference)) line("move " + point(reference));
      line("release");
      pointer_ = reference;
      break;
    case PointerAction::Type::Back: line("back"); break;
    case PointerAction::Type::Move: break;
  }
}

void ScriptRecorder::finish(double gameTime) {
  if (finished_) return;
  flushMove();
  waitUntil(gameTime);
  finished_ = true;
}

}  // namespace pc
