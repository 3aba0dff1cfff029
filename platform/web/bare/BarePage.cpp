// The browser test's reference page: our page template (shell.html, page.js) around a bare SDL
// program that draws N sprites a frame (?sprites=N, default 0) and nothing else. Its first frame
// is the least a page of ours can take, and its frame rate with the game's sprite count is what
// the browser manages without the game's own work; the test compares the game with both.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Bare {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* sprite = nullptr;
  int sprites = 0;
  int width = 0, height = 0;
  double frames = 0;
  bool first = true;
};
Bare gBare;

// A soft disc, as most of the game's sprites are round-ish pictures with transparent edges.
SDL_Texture* makeSprite(SDL_Renderer* renderer) {
  constexpr int kSize = 256;
  std::vector<Uint32> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) - kSize / 2.0f, dy = static_cast<float>(y) - kSize / 2.0f;
      const float d = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
      const Uint32 alpha = d >= 1 ? 0 : static_cast<Uint32>(255 * std::min(1.0f, (1 - d) * 8));
      pixels[static_cast<std::size_t>(y * kSize + x)] =
          alpha << 24 | static_cast<Uint32>(120 + x / 4) << 16 | static_cast<Uint32>(80 + y / 2) << 8 | 200u;
    }
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
  SDL_UpdateTexture(t, nullptr, pixels.data(), kSize * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void frame() {
  Bare& b = gBare;
  const double t = emscripten_get_now() / 1000.0;
  SDL_SetRenderDrawColor(b.renderer, 110, 198, 240, 255);
  SDL_RenderClear(b.renderer);
  // Scaled and turning, spread over the picture, as a mini-game's pet parts and tools are.
  const int size = b.height / 5;
  for (int i = 0; i < b.sprites; ++i) {
    const double phase = t + i * 0.37;
    const SDL_Rect r{static_cast<int>((0.5 + 0.4 * std::sin(phase * 0.7 + i)) * b.width) - size / 2,
                     static_cast<int>((0.5 + 0.4 * std::cos(phase * 0.9 + i * 1.3)) * b.height) - size / 2, size, size};
    SDL_RenderCopyEx(b.renderer, b.sprite, nullptr, &r, std::fmod(phase * 40.0, 360.0), nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderPresent(b.renderer);
  b.frames += 1;
  if (b.first) {
    b.first = false;
    EM_ASM({
      Module.firstFrameMs = performance.now();
      const loading = document.getElementById("loading");
      if (loading) loading.style.display = "none";
    });
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE double petcare_probe_frames() { return gBare.frames; }

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--sprites=", 10) == 0) gBare.sprites = std::atoi(argv[i] + 10);
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // The game's window flags: the canvas as big as the page, in device pixels.
  gBare.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, static_cast<int>(cssWidth),
                                  static_cast<int>(cssHeight), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  gBare.renderer = gBare.window ? SDL_CreateRenderer(gBare.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!gBare.renderer) return 1;
  gBare.sprite = makeSprite(gBare.renderer);
  SDL_GetRendererOutputSize(gBare.renderer, &gBare.width, &gBare.height);
  emscripten_set_main_loop(&frame, 0, false);
  return 0;
}
