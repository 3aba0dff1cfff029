#include "platform/sdl/FontLocator.h"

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

std::string FontLocator::find(bool bold) {
#if PETCARE_HAVE_FONTCONFIG
  if (std::string file = askFontConfig(bold); !file.empty()) return file;
#endif
  return bold ? kBoldFallback : kRegularFallback;
}

}  // namespace pc
