#pragma once
// Reads an input script: one command a line, read whole before anything runs, so a mistake on
// line 40 stops the run before line 1 has touched the game.
//
//   # comments start at the beginning of a line or after a space
//   wait SECONDS              frames N
//   press X Y                 move X Y                 release
//   tap X Y                   tap-object PATH
//   hold PATH SECONDS         rub PATH SECONDS [STROKE]
//   drag-object PATH X Y SECONDS                       drag-to PATH PATH SECONDS
//   drag-hold PATH PATH SECONDS HOLD                   drag-rub PATH PATH SECONDS RUB
//   wait-for PATH [TIMEOUT]   wait-scene NAME [TIMEOUT]
//   back   pause   resume   quit
//   sdk-message TEXT          (the rest of the line, exactly)
//   sdk-message-file FILE     (the file's bytes; a relative FILE is found beside the script)
//
// Coordinates are reference pixels, origin bottom-left. A PATH is a hierarchy path from a scene
// root ("Canvas/Menus/ButtonPlay") or a bare object name; a word with spaces is written in
// double quotes ("Play Button"), with \" and \\ inside. Every number has stated bounds (below),
// so that no line can ask the runner for an amount of time or space it cannot represent.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/headless/ScriptCommand.h"

namespace pc {

class ScriptParser {
 public:
  // Scripts and message files larger than this are refused.
  static constexpr std::size_t kMaxBytes = 16u << 20;
  // Bounds of the numbers of a line: durations and timeouts (game seconds, 24 h), frame counts
  // (about 46 h at 60 frames per second), coordinates and stroke lengths (reference pixels).
  static constexpr double kMaxSeconds = 86400;
  static constexpr std::int64_t kMaxFrames = 10'000'000;
  static constexpr double kMaxCoordinate = 100'000;
  static constexpr double kMaxStroke = 100'000;
  // The timeout of wait-for and wait-scene when the line gives none.
  static constexpr double kDefaultTimeout = 10;

  // Errors read "line N: what is wrong". `baseDir` is where relative sdk-message-file paths
  // are looked up (empty: the working directory).
  static Result<std::vector<ScriptCommand>> parse(std::string_view text, const std::filesystem::path& baseDir = {});
  // Reads the file and parses it; errors are prefixed with the file's path.
  static Result<std::vector<ScriptCommand>> parseFile(const std::filesystem::path& file);
};

}  // namespace pc
