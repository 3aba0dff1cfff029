// The bare reference of the window bench (bench/window_bench.py): a plain SDL program that opens
// a 1280 x 720 window with SDL's software renderer, as the game does on a machine without a
// graphics processor, and draws 20 sprites moving across a full-window background at 60 frames
// a second for the seconds given (default 10). It prints the frames it presented and the time
// from its start to its first presented frame.
//
//   bare_window [SECONDS]
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  constexpr int kWidth = 1280, kHeight = 720, kSprites = 20, kSide = 96;
  // As the game's window on a software renderer: plain window surface, no GL behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_LockSurface(disc);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0;
      const bool inside = dx * dx + dy * dy < (kSide / 2.0) * (kSide / 2.0);
      static_cast<Uint32*>(disc->pixels)[y * disc->pitch / 4 + x] = inside ? 0xffe08040u : 0u;
    }
  SDL_UnlockSurface(disc);
  SDL_Texture* sprite = SDL_CreateTextureFromSurface(renderer, disc);
  SDL_FreeSurface(disc);
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);

  long frames = 0;
  double firstFrameMs = -1;
  const auto frameTime = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  for (bool quit = false; !quit;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames > 0 && t >= seconds) break;
    SDL_SetRenderDrawColor(renderer, 250, 230, 200, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kSprites; ++i) {
      const SDL_Rect dst{static_cast<int>((i * 61 + frames * 2) % (kWidth - kSide)), 40 + (i % 6) * 110, kSide, kSide};
      SDL_RenderCopy(renderer, sprite, nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
    if (++frames == 1)
      firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    next += frameTime;
    const auto now = std::chrono::steady_clock::now();
    if (next > now)
      SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
    else
      next = now;
  }
  std::printf("frames %ld first_frame_ms %.1f\n", frames, firstFrameMs);
  SDL_DestroyTexture(sprite);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
