#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sdl/TurnedSurface.h"

namespace {

// The colour at a pixel of an ARGB8888 surface, as 0xAARRGGBB.
std::uint32_t at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// A 40 x 20 picture, its left half red and its right half green, turned and mirrored: where
// each half goes shows the sense of the turn and the order of mirroring and turning.
TEST(TurnedSurface, TurnsClockwiseOnScreenAfterMirroring) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(src, nullptr);
  SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
  SDL_FillRect(src, &left, 0xffff0000u);
  SDL_FillRect(src, &right, 0xff00ff00u);
  constexpr std::uint32_t kRed = 0xffff0000u, kGreen = 0xff00ff00u;
  struct Case {
    double degrees;
    bool mirrored;
    int w, h;
    int x1, y1;  // a pixel that must be red
    int x2, y2;  // a pixel that must be green
  };
  const Case cases[] = {
      {0, false, 40, 20, 5, 10, 35, 10},   {0, true, 40, 20, 35, 10, 5, 10},
      {90, false, 20, 40, 10, 5, 10, 35},  // the left side goes up
      {-90, false, 20, 40, 10, 35, 10, 5}, {90, true, 20, 40, 10, 35, 10, 5},
      {180, false, 40, 20, 35, 10, 5, 10},
  };
  for (const Case& c : cases) {
    SDL_Surface* out = pc::turnedSurface(src, c.degrees, c.mirrored);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->w, c.w) << c.degrees;
    EXPECT_EQ(out->h, c.h) << c.degrees;
    SDL_LockSurface(out);
    EXPECT_EQ(at(out, c.x1, c.y1), kRed) << c.degrees << (c.mirrored ? " mirrored" : "");
    EXPECT_EQ(at(out, c.x2, c.y2), kGreen) << c.degrees << (c.mirrored ? " mirrored" : "");
    SDL_UnlockSurface(out);
    SDL_FreeSurface(out);
  }
  // Turned 45 degrees the corners of the box are outside the picture: transparent.
  SDL_Surface* out = pc::turnedSurface(src, 45, false);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->w, 43);
  SDL_LockSurface(out);
  EXPECT_EQ(at(out, 0, 0) >> 24, 0u);
  SDL_UnlockSurface(out);
  SDL_FreeSurface(out);
  SDL_FreeSurface(src);
}

}  // namespace
