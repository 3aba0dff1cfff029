#pragma once
// Where the game's assets folder is when nobody names one (the program's --assets DIR does):
// found from the running executable, so the program runs from any working folder and can be
// moved or installed. Looked for, in order:
//   <folder of the executable>/assets                 a build tree (CMake links it there) or a
//                                                     folder with the program and its assets
//   <folder of the executable>/../share/petcare/assets   the installed layout (bin/ beside share/)
// When neither exists, the first; loading from it then fails with its path in the message.
#include <filesystem>

namespace pc {

class AssetRoot {
 public:
  // Found once per process.
  static const std::filesystem::path& standard();
  // The folder of the running executable; the working folder when the system cannot tell.
  static std::filesystem::path executableFolder();
};

}  // namespace pc
