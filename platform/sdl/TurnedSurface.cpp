#include "platform/sdl/TurnedSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pc {

namespace {

// The ARGB texel at (x, y), transparent outside the surface.
std::uint32_t texel(const SDL_Surface& src, int x, int y) {
  if (x < 0 || y < 0 || x >= src.w || y >= src.h) return 0;
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src.pixels) + y * src.pitch)[x];
}

// The surface sampled between its four texels around (fx, fy), in texel-centre coordinates.
// Colours are averaged weighted by their opacity, so transparent texels lend no colour to the
// edge; a sample less than half a step opaque is transparent.
std::uint32_t bilinear(const SDL_Surface& src, double fx, double fy) {
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  if (x0 < -1 || y0 < -1 || x0 >= src.w || y0 >= src.h) return 0;
  const double tx = fx - x0, ty = fy - y0;
  double a = 0, r = 0, g = 0, b = 0;
  const std::uint32_t px[4] = {texel(src, x0, y0), texel(src, x0 + 1, y0), texel(src, x0, y0 + 1),
                               texel(src, x0 + 1, y0 + 1)};
  const double wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  for (int i = 0; i < 4; ++i) {
    const double pa = wt[i] * static_cast<double>(px[i] >> 24);
    a += pa;
    r += pa * static_cast<double>((px[i] >> 16) & 0xff);
    g += pa * static_cast<double>((px[i] >> 8) & 0xff);
    b += pa * static_cast<double>(px[i] & 0xff);
  }
  if (a < 0.5) return 0;
  const auto byte = [](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0l, 255l)); };
  return (byte(a) << 24) | (byte(r / a) << 16) | (byte(g / a) << 8) | byte(b / a);
}

}  // namespace

SDL_Surface* turnedSurface(SDL_Surface* source, double degrees, bool mirrored) {
  SDL_Surface* src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return nullptr;
  const double radians = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const int w = src->w, h = src->h;
  const int outW = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-6));
  const int outH = static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-6));
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(outW, 1), std::max(outH, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(src);
    return nullptr;
  }
  SDL_LockSurface(src);
  SDL_LockSurface(out);
  const double halfW = w / 2.0, halfH = h / 2.0, outHalfW = out->w / 2.0, outHalfH = out->h / 2.0;
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      // Back from the output pixel's centre to the source (y down, so a clockwise turn on screen
      // is the usual positive rotation of these coordinates), then to texel-centre coordinates.
      const double dx = x + 0.5 - outHalfW, dy = y + 0.5 - outHalfH;
      double sx = c * dx + s * dy + halfW;
      const double sy = -s * dx + c * dy + halfH;
      if (mirrored) sx = w - sx;
      const double fx = sx - 0.5, fy = sy - 0.5;
      row[x] = bilinear(*src, fx, fy);
    }
  }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(src);
  SDL_FreeSurface(src);
  return out;
}

}  // namespace pc
