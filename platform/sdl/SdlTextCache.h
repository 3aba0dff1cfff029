#pragma once
// Rendered texts for the renderer: DejaVu Sans (regular and bold, found by FontLocator) opened once per pixel size,
// each distinct text rendered once, in white, and tinted when drawn, so a colour animation does
// not render it again. Texts not drawn for a while are dropped (a counter makes a new text
// every frame).
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace pc {

class SdlTextCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
  };
  enum class Align { Left, Center, Right };

  static constexpr int kMaxPixelSize = 512;

  explicit SdlTextCache(SDL_Renderer* renderer);
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;
  ~SdlTextCache();

  // `text` (UTF-8, '\n' breaks lines) at `pixelSize`, wrapped at `wrapWidth` pixels when that is
  // positive, lines aligned within the block. Null for an empty text, a size below 1 pixel or a
  // font that cannot be opened (reported once). Valid until the next call.
  const Texture* text(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);

  void beginFrame() { ++frame_; }
  // Drops texts not drawn in the last kKeepFrames frames.
  void endFrame();
  void clear();
  std::size_t size() const { return texts_.size(); }

  static constexpr std::uint64_t kKeepFrames = 60;

 private:
  struct Entry {
    Texture texture;
    std::uint64_t lastUsed = 0;
  };
  TTF_Font* font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  bool fontFailed_[2] = {false, false};
  std::string fontFiles_[2];  // regular, bold; looked up when first needed
  std::uint64_t frame_ = 0;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::map<std::string, Entry, std::less<>> texts_;
};

}  // namespace pc
