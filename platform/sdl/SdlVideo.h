#pragma once
// The window, its SDL renderer and the renderer's texture caches, shared by the front end (which
// polls the window's events) and the drawing system (owned by the world), so either may go first.
// close() (the front end's destructor) frees the textures, the renderer and the window in that
// order; drawing after it does nothing.
//
// Screenshots read the last presented frame. A software renderer (the dummy video driver's, the
// one whose pictures are stable run to run) keeps it in the window surface; an accelerated
// renderer's back buffer is undefined after presenting, so there every frame is drawn into an
// offscreen texture first and copied to the window.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/base/Vec.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextureCache.h"

namespace pc {

class SdlVideo {
 public:
  // The smallest window a player can make: the game's smallest targets (150 reference pixels on
  // the 1920 x 1080 canvas) stay about 60 pixels across, still easy to hit with a mouse.
  static constexpr int kMinWidth = 800, kMinHeight = 450;

  struct Options {
    int width = 1280, height = 720;  // window points
    bool fullscreen = false;
    bool headless = false;   // dummy video driver, software renderer
    bool offscreen = false;  // draw through an offscreen texture even on a software renderer
    std::string title = "Pet Care";
    // Pictures not on screen are dropped, least recently drawn first, above this: more would only
    // keep earlier scenes' pictures resident (a mini-game at 1280 x 720 went from 146 to 156 MB
    // resident at 64 MB) for a slightly quicker way back. 12 MB against 32 MB: the first 25 s of
    // the first aid playthrough 94 -> 83 MB, of the dentist's 92 -> 87 MB, for about a point of
    // a core more (sprites drawn from their shown forms leave their size buckets to this budget).
    std::size_t textureBudgetBytes = std::size_t{12} << 20;
    // Rasterised pictures are kept here between starts (SdlPictureDiskCache); empty: none.
    std::filesystem::path pictureCache;
  };
  // Pixels of a frame, RGB, rows top to bottom.
  struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const {
      return rgb.data() +
             (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    }
  };

  static Result<std::shared_ptr<SdlVideo>> open(const Options& options);
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo();
  void close();
  bool isOpen() const { return renderer_ != nullptr; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  std::uint32_t windowId() const { return windowId_; }
  const std::string& rendererName() const { return rendererName_; }
  bool software() const { return software_; }
  bool offscreen() const { return offscreen_; }
  Vec2 windowPoints() const;
  Vec2 outputPixels() const;
  bool fullscreen() const;
  void setFullscreen(bool on);

  SdlTextureCache& textures() { return *textures_; }
  SdlTextCache& texts() { return *texts_; }

  // A frame: beginFrame binds the drawing target and clears it to black (unless `clear` is off:
  // the caller draws over what the target holds); endFrame presents.
  void beginFrame(bool clear = true);
  void endFrame();
  std::uint64_t framesPresented() const { return presented_; }

  Result<Frame> readFrame() const;
  Status saveScreenshot(const std::filesystem::path& png) const;

 private:
  // The window (again after giving up an OpenGL that rasterises on the processor), and the
  // renderer: accelerated where a graphics device draws, else SDL's software renderer.
  bool createWindow(const Options& options);
  Status createRenderer(const Options& options);
  SdlVideo() = default;
  bool ensureTarget();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  std::uint32_t windowId_ = 0;
  std::string rendererName_;
  bool software_ = false;
  bool offscreen_ = false;
  bool videoStarted_ = false;
  std::uint64_t presented_ = 0;
  std::unique_ptr<SdlTextureCache> textures_;
  std::unique_ptr<SdlTextCache> texts_;
};

}  // namespace pc
