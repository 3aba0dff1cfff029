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

// Between two opaque colours, `t` of the way (0 to 256) from p to q: 8-bit fixed point, red and
// blue in one word.
std::uint32_t lerpOpaque(std::uint32_t p, std::uint32_t q, std::uint32_t t) {
  const std::uint32_t rb = (((p & 0xff00ffu) * (256 - t) + (q & 0xff00ffu) * t + 0x800080u) >> 8) & 0xff00ffu;
  const std::uint32_t g = (((p & 0xff00u) * (256 - t) + (q & 0xff00u) * t + 0x8000u) >> 8) & 0xff00u;
  return rb | g;
}

// The surface sampled between its four texels around (fx, fy), in texel-centre coordinates.
// Colours are averaged weighted by their opacity, so transparent texels lend no colour to the
// edge; a sample less than half a step opaque is transparent. Made again whenever an animated
// sprite's form changes (every few frames), so it works in floats, reads the four texels without
// bounds checks where they are all inside, and does the opaque body of a picture (where the
// weighting is the plain average) in fixed point.
std::uint32_t bilinear(const SDL_Surface& src, float fx, float fy) {
  // Past -1 the floor is no texel of the picture, whatever the cast does there.
  if (fx < -1 || fy < -1 || fx >= static_cast<float>(src.w) || fy >= static_cast<float>(src.h)) return 0;
  const int x0 = static_cast<int>(fx + 1) - 1, y0 = static_cast<int>(fy + 1) - 1;
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  std::uint32_t px[4];
  if (x0 >= 0 && y0 >= 0 && x0 + 1 < src.w && y0 + 1 < src.h) {
    const auto* r0 =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src.pixels) + y0 * src.pitch) + x0;
    const auto* r1 = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(r0) + src.pitch);
    px[0] = r0[0];
    px[1] = r0[1];
    px[2] = r1[0];
    px[3] = r1[1];
  } else {
    px[0] = texel(src, x0, y0);
    px[1] = texel(src, x0 + 1, y0);
    px[2] = texel(src, x0, y0 + 1);
    px[3] = texel(src, x0 + 1, y0 + 1);
  }
  if ((px[0] | px[1] | px[2] | px[3]) >> 24 == 0) return 0;
  if ((px[0] & px[1] & px[2] & px[3]) >> 24 == 0xff) {
    const auto ti = static_cast<std::uint32_t>(tx * 256 + 0.5f), tj = static_cast<std::uint32_t>(ty * 256 + 0.5f);
    return 0xff000000u | lerpOpaque(lerpOpaque(px[0], px[1], ti), lerpOpaque(px[2], px[3], ti), tj);
  }
  const float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  float a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    const float pa = wt[i] * static_cast<float>(px[i] >> 24);
    a += pa;
    r += pa * static_cast<float>((px[i] >> 16) & 0xff);
    g += pa * static_cast<float>((px[i] >> 8) & 0xff);
    b += pa * static_cast<float>(px[i] & 0xff);
  }
  if (a < 0.5f) return 0;
  const float inv = 1 / a;
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::min(v + 0.5f, 255.0f)); };
  return (byte(a) << 24) | (byte(r * inv) << 16) | (byte(g * inv) << 8) | byte(b * inv);
}

}  // namespace

SDL_Surface* turnedSurface(SDL_Surface* source, double degrees, bool mirrored) {
  const bool converted = source->format->format != SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* src = converted ? SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0) : source;
  if (!src) return nullptr;
  const double radians = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const int w = src->w, h = src->h;
  const int outW = static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-6));
  const int outH = static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-6));
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(outW, 1), std::max(outH, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    if (converted) SDL_FreeSurface(src);
    return nullptr;
  }
  SDL_LockSurface(src);
  SDL_LockSurface(out);
  const double halfW = w / 2.0, halfH = h / 2.0, outHalfW = out->w / 2.0, outHalfH = out->h / 2.0;
  const float stepX = static_cast<float>(mirrored ? -c : c), stepY = static_cast<float>(-s);
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
    // Back from the output pixel's centre to the source (y down, so a clockwise turn on screen
    // is the usual positive rotation of these coordinates), then to texel-centre coordinates;
    // along the row the source moves by a fixed step.
    const double dx0 = 0.5 - outHalfW, dy = y + 0.5 - outHalfH;
    double sx0 = c * dx0 + s * dy + halfW;
    if (mirrored) sx0 = w - sx0;
    const float fx0 = static_cast<float>(sx0 - 0.5);
    const float fy0 = static_cast<float>(-s * dx0 + c * dy + halfH - 0.5);
    for (int x = 0; x < out->w; ++x)
      row[x] = bilinear(*src, fx0 + static_cast<float>(x) * stepX, fy0 + static_cast<float>(x) * stepY);
  }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(src);
  if (converted) SDL_FreeSurface(src);
  return out;
}

}  // namespace pc
