#pragma once
// Writes what the child does in the window as an input script (--record), so that a session
// can be replayed headless: presses, moves, releases and the back key in reference pixels, with
// `wait` lines for the game time between them.
//
// Moves within one frame are merged into the last one (the replay delivers one per frame), and
// wait lengths are rounded to 0.1 ms with the rounding carried over, so the replay's timeline
// (waits add up without drift) stays within that of the recording.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/base/Vec.h"
#include "platform/input/Input.h"

namespace pc {

class ScriptRecorder {
 public:
  // Creates (or truncates) the file and writes `header` as comment lines.
  static Result<std::unique_ptr<ScriptRecorder>> open(const std::filesystem::path& file, std::string_view header);
  // Writes to a stream the caller keeps alive longer than the recorder.
  explicit ScriptRecorder(std::ostream& out, std::string_view header = {});

  // `reference` is where the action happened on the canvas; `gameTime` is the game time of the
  // last frame stepped before the action (the replay queues it at that point of its timeline).
  void record(PointerAction::Type type, Vec2 reference, double gameTime);
  // Writes what is still held back and a final wait up to `gameTime`, where the run ended.
  void finish(double gameTime);

 private:
  ScriptRecorder(std::unique_ptr<std::ofstream> file, std::string_view header);
  void writeHeader(std::string_view header);
  void waitUntil(double gameTime);
  void line(const std::string& text);
  void flushMove();

  std::unique_ptr<std::ofstream> file_;
  std::ostream& out_;
  double written_ = 0;  // the timeline the written waits add up to
  std::optional<std::pair<Vec2, double>> heldMove_;
  std::optional<Vec2> pointer_;  // where the written lines left the pointer
  bool finished_ = false;
};

}  // namespace pc
