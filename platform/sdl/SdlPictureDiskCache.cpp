/*
 * Turns an SVG file into a surface, taking the pixels from a folder when an earlier call left them
 * there. rasterise() reads the SVG's bytes, builds the entry's name from them and tries load();
 * failing that it lets SDL_image draw the same bytes and hands the result to store(). A failed
 * load() or store() costs only time, as the picture is drawn anyway. The folder is the state these
 * calls share, and trimming happens only when it is set, so it can outgrow its budget during a
 * run.
 */
#include "platform/sdl/SdlPictureDiskCache.h"

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace pc {
namespace {

namespace fs = std::filesystem;

// Main thread writes it while no rasterising runs; rasterising threads only read it.
fs::path gFolder;

constexpr char kMagic[8] = {'P', 'C', 'P', 'I', 'C', '0', '1', '\0'};

// Written and read as raw memory: 8 + 4 * 4 + 8 = 32 bytes without padding, in the machine's own
// byte order. A changed layout needs another kMagic, or old entries would be misread.
struct Header {
  char magic[8];
  std::uint32_t width, height, format, pitch;
  std::uint64_t checksum;
};

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  // Without the cast, a byte above 127 could be sign-extended and alter the hash's upper bits.
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// Over 8-byte words: a 1280 x 720 picture is checked in well under a millisecond.
std::uint64_t checksum(const Uint8* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull ^ size;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, data + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    // Multiplying carries a difference only towards higher bits; the shift brings it back down.
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

bool readFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

void SdlPictureDiskCache::setFolder(const fs::path& folder, std::uintmax_t budget) {
  gFolder = folder;
  if (folder.empty()) return;
  std::error_code ec;
  // A folder that cannot be made is not reported: trim() then lists nothing, and load() and
  // store() stop at fopen.
  fs::create_directories(folder, ec);
  trim(folder, budget);
}

fs::path SdlPictureDiskCache::userFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "petcare" / "pictures";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "petcare" / "pictures";
  return {};
}

std::string SdlPictureDiskCache::entryName(const std::string& svg, int width, int height) {
  // The rasteriser's version too: another SDL_image may draw the same file otherwise.
  const SDL_version* image = IMG_Linked_Version();
  // The longest possible name is 80 characters, so it is never cut.
  char name[128];
  std::snprintf(name, sizeof name, "%016llx-%zu-%dx%d-img%d.%d.%d.pic", static_cast<unsigned long long>(fnv1a(svg)),
                svg.size(), width, height, image->major, image->minor, image->patch);
  return name;
}

SDL_Surface* SdlPictureDiskCache::rasterise(const std::string& file, int width, int height) {
  std::string svg;
  // Without a folder, or a file that cannot be read whole, as SDL_image itself reads it (and
  // with its error).
  if (gFolder.empty() || !readFile(file, svg)) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
  }
  const fs::path entry = gFolder / entryName(svg, width, height);
  if (SDL_Surface* cached = load(entry, width, height)) return cached;
  // The stream reads svg's buffer in place, so svg must outlive it.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (surface) store(entry, surface);
  return surface;
}

SDL_Surface* SdlPictureDiskCache::load(const fs::path& entry, int width, int height) {
  std::FILE* f = std::fopen(entry.c_str(), "rb");
  if (!f) return nullptr;
  Header h{};
  SDL_Surface* s = nullptr;
  // Checked before anything is allocated: the size limit caps the pixels at 16384 * 16384 * 4
  // bytes, 1 GiB. A requested width of 0 accepts the stored size, since the picture's own size is
  // not known here.
  const bool header =
      std::fread(&h, sizeof h, 1, f) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.width > 0 &&
      h.height > 0 && h.width <= 16384 && h.height <= 16384 &&
      (width == 0 || (h.width == static_cast<std::uint32_t>(width) && h.height == static_cast<std::uint32_t>(height)));
  if (header)
    s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, h.format);
  const std::size_t bytes = s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0;
  // The order matters: rows must be as long in memory as in the file before the pixels are read in
  // one piece, and the checksum needs them read. A 100 x 50 picture with a pitch of 400 must have
  // exactly 20000 bytes after the header.
  const bool whole = s && s->format->BytesPerPixel == 4 && static_cast<std::uint32_t>(s->pitch) == h.pitch &&
                     std::fread(s->pixels, 1, bytes, f) == bytes && std::fgetc(f) == EOF &&
                     checksum(static_cast<const Uint8*>(s->pixels), bytes) == h.checksum;
  std::fclose(f);
  if (!whole) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  std::error_code ec;
  fs::last_write_time(entry, fs::file_time_type::clock::now(), ec);  // recently used: trimmed last
  return s;
}

void SdlPictureDiskCache::store(const fs::path& entry, SDL_Surface* surface) {
  // load() accepts only 4-byte pixels, and a surface that needs locking has no pixels to read
  // directly.
  if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
  static std::atomic<unsigned> serial{0};
  fs::path part = entry;
  // The process id keeps two running programs apart, the counter two threads of one.
  part += "." + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1)) + ".part";
  const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
  const auto* pixels = static_cast<const Uint8*>(surface->pixels);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = static_cast<std::uint32_t>(surface->w);
  h.height = static_cast<std::uint32_t>(surface->h);
  h.format = surface->format->format;
  h.pitch = static_cast<std::uint32_t>(surface->pitch);
  h.checksum = checksum(pixels, bytes);
  std::FILE* f = std::fopen(part.c_str(), "wb");
  if (!f) return;
  bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(pixels, 1, bytes, f) == bytes;
  // fclose comes first so that it runs even after a failed write; it can also report buffered
  // bytes that did not reach the file.
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(part, entry, ec);
  if (!ok || ec) fs::remove(part, ec);
}

void SdlPictureDiskCache::trim(const fs::path& folder, std::uintmax_t budget) {
  struct File {
    fs::path path;
    fs::file_time_type used;
    std::uintmax_t size;
  };
  std::vector<File> files;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::error_code fe;
    if (!e.is_regular_file(fe)) continue;
    File f{e.path(), e.last_write_time(fe), e.file_size(fe)};
    if (fe) continue;
    total += f.size;
    files.push_back(std::move(f));
  }
  if (total <= budget) return;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
  for (const File& f : files) {
    // Stops at three quarters, so that the next few entries do not force another trim: with 160
    // MiB, trimming starts above 160 and ends at 120 or less.
    if (total <= budget / 4 * 3) break;
    // A file that could not be removed still counts, so newer ones go in its place.
    if (fs::remove(f.path, ec)) total -= f.size;
  }
}

}  // namespace pc
