#pragma once
// Rasterised SVG pictures kept on disk from one start of the window to the next: rasterising the
// first scene's pictures is most of the first frame (the home background alone some 25 ms), and
// reading the same pixels back is a copy.
//
// An entry is keyed by the SVG file's bytes (a 64-bit hash of them and their count), the raster
// size and SDL_image's version, so a changed picture, another window size or another rasteriser
// never finds a stale entry. It holds
// the surface's pixels as SDL_image made them, with their format and a checksum of them: an
// entry that is cut short, damaged or of another layout is ignored and made again. Entries are
// written to a file of their own name and renamed into place, so a reader (another thread,
// another start) never sees half of one. Past kBudgetBytes the least recently used entries go.
//
// Threads: rasterise() may run on several threads at once (it touches only its own entry's
// files); setFolder() is called on the main thread while no rasterising runs.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace pc {

class SdlPictureDiskCache {
 public:
  static constexpr std::uintmax_t kBudgetBytes = std::uintmax_t{160} << 20;

  // Where entries go from now on; empty: no disk cache (headless runs and tests, whose
  // pictures must come from their files alone). Trims the folder to `budget` bytes first.
  static void setFolder(const std::filesystem::path& folder, std::uintmax_t budget = kBudgetBytes);
  // The user's cache folder for pictures: $XDG_CACHE_HOME/petcare/pictures, else
  // ~/.cache/petcare/pictures; empty when there is no home.
  static std::filesystem::path userFolder();

  // The SVG `file` rasterised at width x height (0 x 0: its own size), from the disk cache when
  // it holds it. Null when the file cannot be read or drawn (IMG_GetError says why).
  static SDL_Surface* rasterise(const std::string& file, int width, int height);

  // The entry's file name for these SVG bytes at this size (tests).
  static std::string entryName(const std::string& svg, int width, int height);

 private:
  static SDL_Surface* load(const std::filesystem::path& entry, int width, int height);
  static void store(const std::filesystem::path& entry, SDL_Surface* surface);
  static void trim(const std::filesystem::path& folder, std::uintmax_t budget);
};

}  // namespace pc
