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
  // fallback path when it has no DejaVu Sans file or cannot be asked. Never empty. The answer of
  // a lookup started before is used once, waiting for it if it is still running.
  static std::string find(bool bold);

  // Asks the font configuration for both weights on a thread (loading it takes a few
  // milliseconds that the window's start need not wait for). Main thread, as find() and settle().
  static void startLookup();
  // Waits for a started lookup and forgets answers not yet used.
  static void settle();
};

}  // namespace pc
