#include "platform/sdl/FontLocator.h"

#include <array>
#include <thread>

#if PETCARE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <cstring>
#endif

namespace pc {

#if PETCARE_HAVE_FONTCONFIG
namespace {

// Only an exact family match counts: fontconfig always answers with some font, and a stand-in
// family would change every text's size and wrapping.
std::string askFontConfig(bool bold) {
  std::string found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int weight = 0;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(family), "DejaVu Sans") == 0 && (weight >= FC_WEIGHT_BOLD) == bold) {
      found = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

}  // namespace
#endif

namespace {

std::string lookUp(bool bold) {
#if PETCARE_HAVE_FONTCONFIG
  if (std::string file = askFontConfig(bold); !file.empty()) return file;
#endif
  return bold ? FontLocator::kBoldFallback : FontLocator::kRegularFallback;
}

// A lookup started ahead. Main thread only, but for `found`, which the thread writes before it
// ends and the main thread reads after joining it.
struct Lookup {
  std::thread thread;
  std::array<std::string, 2> found;  // regular, bold
  std::array<bool, 2> waiting{};
  Lookup() = default;
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;
  ~Lookup() {
    if (thread.joinable()) thread.join();
  }
};

Lookup& lookup() {
  static Lookup l;
  return l;
}

}  // namespace

std::string FontLocator::find(bool bold) {
  Lookup& l = lookup();
  if (l.thread.joinable()) l.thread.join();
  const std::size_t weight = bold ? 1 : 0;
  if (!l.waiting[weight]) return lookUp(bold);
  l.waiting[weight] = false;
  return l.found[weight];
}

void FontLocator::startLookup() {
#if PETCARE_HAVE_FONTCONFIG && !defined(__EMSCRIPTEN__)
  Lookup& l = lookup();
  if (l.thread.joinable() || l.waiting[0] || l.waiting[1]) return;
  l.waiting = {true, true};
  l.thread = std::thread([&l] {
    l.found[0] = lookUp(false);
    l.found[1] = lookUp(true);
  });
#endif
}

void FontLocator::settle() {
  Lookup& l = lookup();
  if (l.thread.joinable()) l.thread.join();
  l.waiting = {false, false};
}

}  // namespace pc
