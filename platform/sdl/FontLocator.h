#pragma once
// Where the text font lives. The system's font configuration is asked first, so the game draws
// text wherever the distribution keeps DejaVu Sans; the Debian path is the fallback (and the
// only answer where there is no font configuration, as in the browser, whose page preloads the
// fonts at that path).
#include <string>

namespace pc {

class FontLocator {
 public:
  static constexpr const char* kRegularFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // The file of DejaVu Sans (bold or regular) as the font configuration resolves it, or the
  // fallback path when it has no DejaVu Sans file or cannot be asked. Never empty.
  static std::string find(bool bold);
};

}  // namespace pc
