/*
 * Turns frames into PNG files and back, and judges a frame against a stored picture.
 * expectMatchesGolden drives the rest: it finds the file under goldenDir(), writes the frame there
 * first in update mode, reads the file back, compares, and keeps the frame in the temporary folder
 * on a mismatch. Frames hold packed rows of width * 3 bytes, which the reader, the writer and the
 * comparison must agree on.
 */
#include "support/GoldenImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace pc::test {

// Cuts at the first dot, so "bath_2.small.png" gives "Bath2"; without a dot, find returns npos and
// the whole name is kept.
std::string goldenCaseName(std::string_view file) {
  const std::string_view stem = file.substr(0, file.find('.'));
  std::string out;
  bool upper = true;
  for (char c : stem) {
    if (c == '_') {
      upper = true;
      continue;
    }
    // toupper is undefined for a negative char, hence the cast through unsigned char.
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

std::filesystem::path goldenDir() {
  return std::filesystem::path(PETCARE_ASSET_DIR).parent_path() / "tests" / "golden";
}

// Only the exact text "1" counts; the null check comes first because a std::string cannot be built
// from null.
bool updatingGoldenImages() {
  const char* v = std::getenv("PETCARE_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

Result<SdlVideo::Frame> readPng(const std::filesystem::path& png) {
  using R = Result<SdlVideo::Frame>;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return R::fail("cannot read " + png.string() + ": " + IMG_GetError());
  // Whatever pixel format the PNG had, the copy below needs three bytes per pixel in R, G, B
  // order.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  // The conversion made a separate surface, so the loaded one is freed before the check and does
  // not leak when the conversion fails.
  SDL_FreeSurface(loaded);
  if (!rgb) return R::fail("cannot convert " + png.string() + " to RGB: " + SDL_GetError());
  SdlVideo::Frame f;
  f.width = rgb->w;
  f.height = rgb->h;
  f.rgb.resize(static_cast<std::size_t>(f.width) * f.height * 3);
  SDL_LockSurface(rgb);
  // Rows are copied one by one because SDL may pad them: at width 5 a row holds 15 bytes, but its
  // pitch may be 16.
  for (int y = 0; y < f.height; ++y)
    std::memcpy(f.rgb.data() + static_cast<std::size_t>(y) * f.width * 3,
                static_cast<const Uint8*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch,
                static_cast<std::size_t>(f.width) * 3);
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return f;
}

// Every channel difference goes into the mean, but a pixel counts as far off once, by its worst
// channel. Two pixels with a single channel off by 60 give a mean of 60 / 6 = 10 and a far share
// of 1 / 2.
Result<ImageDifference> compareFrames(const SdlVideo::Frame& got, const SdlVideo::Frame& want) {
  if (got.width != want.width || got.height != want.height)
    return Result<ImageDifference>::fail("the frame is " + std::to_string(got.width) + " x " +
                                         std::to_string(got.height) + ", the golden picture " +
                                         std::to_string(want.width) + " x " + std::to_string(want.height));
  double sum = 0;
  long far = 0;
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      const auto* g = got.at(x, y);
      const auto* w = want.at(x, y);
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int diff = std::abs(int(g[c]) - int(w[c]));
        sum += diff;
        worst = std::max(worst, diff);
      }
      if (worst > ImageDifference::kFarChannelDifference) ++far;
    }
  }
  const double pixels = double(got.width) * got.height;
  ImageDifference d;
  // Two empty frames keep both differences at 0; dividing would give NaN, which fails every
  // tolerance check.
  if (pixels > 0) {
    d.meanPerChannel = sum / (pixels * 3);
    d.farPixelsFraction = double(far) / pixels;
  }
  return d;
}

Status writePng(const SdlVideo::Frame& frame, const std::filesystem::path& png) {
  // SDL only reads the pixels; the surface does not outlive this call.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.rgb.data()), frame.width,
                                                      frame.height, 24, frame.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) return Status::fail("cannot write " + png.string() + ": " + SDL_GetError());
  const int r = IMG_SavePNG(s, png.string().c_str());
  SDL_FreeSurface(s);
  if (r != 0) return Status::fail("cannot write " + png.string() + ": " + IMG_GetError());
  return {};
}

void expectMatchesGolden(const SdlVideo::Frame& frame, const std::string& relative, GoldenTolerance tolerance) {
  const auto file = goldenDir() / relative;
  if (updatingGoldenImages()) {
    std::filesystem::create_directories(file.parent_path());
    const Status written = writePng(frame, file);
    ASSERT_TRUE(written.ok()) << written.error();
  }
  // An update run reads back what it just wrote, so it also checks the PNG round trip.
  const auto golden = readPng(file);
  ASSERT_TRUE(golden.ok()) << "no golden picture " << file
                           << " (PETCARE_UPDATE_GOLDEN=1 writes it): " << golden.error();
  const auto d = compareFrames(frame, golden.value());
  ASSERT_TRUE(d.ok()) << relative << ": " << d.error();
  // Both limits are inclusive and both must hold. At 960 x 540 a share of 0.002 lets 1036 far-off
  // pixels pass and fails at 1037.
  if (d->meanPerChannel <= tolerance.meanPerChannel && d->farPixelsFraction <= tolerance.farPixelsFraction) return;
  std::string flat = relative;
  // Slashes become underscores so the picture needs no subfolder: "bath/start.png" is kept as
  // "actual-bath_start.png".
  std::replace(flat.begin(), flat.end(), '/', '_');
  const auto actual = std::filesystem::temp_directory_path() / ("actual-" + flat);
  const Status kept = writePng(frame, actual);
  ADD_FAILURE() << relative << " differs from the golden picture: mean difference " << d->meanPerChannel
                << " per channel (at most " << tolerance.meanPerChannel << "), " << d->farPixelsFraction * 100
                << "% of pixels far off (at most " << tolerance.farPixelsFraction * 100 << "%); this run's picture is "
                << (kept.ok() ? actual.string() : kept.error());
}

}  // namespace pc::test
