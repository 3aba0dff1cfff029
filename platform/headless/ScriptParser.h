#pragma once
// Reads an input script: one command a line, read whole before anything runs, so a mistake on
// line 40 stops the run before line 1 has touched the game.
//
//   # comments start at the beginning of a line or after a space
//   wait SECONDS              frames N
//   press X Y                 move X Y                 release
//   tap X Y                   tap-object PATH
//   drag-object PATH X Y SECONDS                       drag-to PATH PATH SECONDS
//   back   pause   resume   quit
//   sdk-message TEXT          (the rest of the line, exactly)
//   sdk-message-file FILE     (the file's bytes; a relative FILE is found beside the script)
//
// Coordinates are reference pixels, origin bottom-left. A PATH is a hierarchy path from a scene
// root ("Canvas/Menus/ButtonPlay") or a bare object name; a word with spaces is written in
// double quotes ("Play Button"), with \" and \\ inside.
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

  // Errors read "line N: what is wrong". `baseDir` is where relative sdk-message-file paths
  // are looked up (empty: the working directory).
  static Result<std::vector<ScriptCommand>> parse(std::string_view text, const std::filesystem::path& baseDir = {});
  // Reads the file and parses it; errors are prefixed with the file's path.
  static Result<std::vector<ScriptCommand>> parseFile(const std::filesystem::path& file);
};

}  // namespace pc
