#include "platform/sdl/SdlVideo.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlPictureDiskCache.h"

namespace pc {
namespace {

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// The OpenGL implementation behind an accelerated renderer, when it rasterises on the processor
// (a virtual display, a machine without a graphics driver). Empty when it is real hardware.
std::string softwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return {};
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (text.find(soft) != std::string::npos) return text;
  return {};
}

// Whether OpenGL can only rasterise on the processor here, known without loading it: on Linux a
// graphics driver shows as a render node (/dev/dri/renderD*) or NVIDIA's device; with neither,
// GL would be the software rasteriser, and finding that out by making a context costs some
// 150 ms and 70 MB of start-up. Elsewhere (and with a device) the context is made and asked.
bool knownSoftwareGl() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::string_view(forced) != "0")
    return true;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  return !std::filesystem::exists("/dev/nvidia0", ec);
#else
  return false;
#endif
}

}  // namespace

namespace {

// SDL's software renderer draws into the window's surface; without this SDL would back that
// surface with an OpenGL texture, loading a GL implementation (with a software one, a code
// generator of some 60 MB) only to copy pixels.
void preferPlainSurface() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

}  // namespace

Result<std::shared_ptr<SdlVideo>> SdlVideo::open(const Options& options) {
  using R = Result<std::shared_ptr<SdlVideo>>;
  std::shared_ptr<SdlVideo> v(new SdlVideo());
  if (!options.headless) FontLocator::startLookup();  // while SDL's video system starts
  SdlAudioDevice::settle();                           // SDL counts its subsystems without a lock
  if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (options.headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (init != 0) return R::fail(sdlError("the video system did not start (no display?)"));
  v->videoStarted_ = true;
  // Sprites are rasterised near the size they are drawn, so the remaining stretch is small and
  // linear filtering keeps their edges smooth.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  IMG_Init(IMG_INIT_PNG);
  SdlPictureDiskCache::setFolder(options.pictureCache);

  if (!v->createWindow(options)) return R::fail(sdlError("the window cannot be created"));
  if (Status made = v->createRenderer(options); !made) return R::fail(made.error());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(v->renderer_, &info);
  v->rendererName_ = info.name ? info.name : "";
  v->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || v->rendererName_ == "software";
  v->offscreen_ = (options.offscreen || !v->software_) && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
#ifdef __EMSCRIPTEN__
  // The page never reads its frames back (the browser takes its own pictures of the canvas), and
  // binding a target texture makes WebGL wait for the GPU process each frame: 200 ms on the
  // first frame with a software GPU.
  v->offscreen_ = options.offscreen && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
#endif
  SDL_SetRenderDrawBlendMode(v->renderer_, SDL_BLENDMODE_BLEND);
  v->textures_ = std::make_unique<SdlTextureCache>(v->renderer_, options.textureBudgetBytes);
  v->texts_ = std::make_unique<SdlTextCache>(v->renderer_);
  return v;
}

bool SdlVideo::createWindow(const Options& options) {
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (!options.headless) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!window_) return false;
  windowId_ = SDL_GetWindowID(window_);
  if (!options.headless) SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  return true;
}

Status SdlVideo::createRenderer(const Options& options) {
  if (options.headless) {
    preferPlainSurface();
    // Flags 0 on the dummy driver: the software renderer, which can read its pixels back.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  } else {
    bool softGl = knownSoftwareGl();
    if (softGl)
      Log::info("no graphics device: using SDL's software renderer without trying OpenGL");
    else
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
      // OpenGL rasterised on the processor costs several times the processor time and twice the
      // memory of SDL's own software renderer for the same pictures: start again without it.
      if (const std::string soft = softwareGl(renderer_); !soft.empty()) {
        Log::info("the accelerated renderer draws in software (" + soft + "); using SDL's software renderer");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_GL_UnloadLibrary();
        softGl = true;
        if (!createWindow(options)) return Status::fail(sdlError("the window cannot be created"));
      }
    }
    if (!renderer_) {
      preferPlainSurface();
      // Expected on the dummy driver (tests); on a desktop it means a slow software window.
      const char* driver = SDL_GetCurrentVideoDriver();
      const std::string message = sdlError("no accelerated renderer, drawing in software");
      if (!softGl) {
        if (driver && std::string_view(driver) == "dummy")
          Log::info(message);
        else
          Log::warning(message);
      }
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) return Status::fail(sdlError("the renderer cannot be created"));
  return {};
}

SdlVideo::~SdlVideo() { close(); }

void SdlVideo::close() {
  // Textures belong to the renderer: they go first, then the renderer, then the window.
  texts_.reset();
  FontLocator::settle();
  textures_.reset();
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) {
    SdlAudioDevice::settle();  // SDL counts its subsystems without a lock
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  videoStarted_ = false;
}

Vec2 SdlVideo::windowPoints() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlVideo::outputPixels() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlVideo::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlVideo::setFullscreen(bool on) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::warning(sdlError(on ? "fullscreen is not available" : "cannot leave fullscreen"));
}

bool SdlVideo::ensureTarget() {
  const Vec2 out = outputPixels();
  const int w = static_cast<int>(out.x), h = static_cast<int>(out.y);
  if (target_ && w == targetW_ && h == targetH_) return true;
  if (target_) SDL_DestroyTexture(target_);
  target_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(w, 1), std::max(h, 1));
  targetW_ = w;
  targetH_ = h;
  if (!target_) {
    Log::warning(sdlError("the offscreen frame cannot be created, drawing to the window"));
    offscreen_ = false;
    return false;
  }
  return true;
}

void SdlVideo::beginFrame(bool clear) {
  if (!renderer_) return;
  textures_->beginFrame();
  texts_->beginFrame();
  if (offscreen_ && ensureTarget()) SDL_SetRenderTarget(renderer_, target_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!clear) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlVideo::endFrame() {
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (offscreen_ && target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  ++presented_;
  textures_->endFrame();
  texts_->endFrame();
}

Result<SdlVideo::Frame> SdlVideo::readFrame() const {
  using R = Result<Frame>;
  if (!renderer_) return R::fail("no frame to read: the window is closed");
  if (presented_ == 0) return R::fail("no frame to read: nothing has been presented yet");
  Frame f;
  if (offscreen_ && target_) {
    f.width = targetW_;
    f.height = targetH_;
  } else {
    const Vec2 out = outputPixels();
    f.width = static_cast<int>(out.x);
    f.height = static_cast<int>(out.y);
  }
  f.rgb.resize(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) * 3);
  if (offscreen_ && target_) SDL_SetRenderTarget(renderer_, target_);
  const int r = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, f.rgb.data(), f.width * 3);
  if (offscreen_ && target_) SDL_SetRenderTarget(renderer_, nullptr);
  if (r != 0) return R::fail(sdlError("the frame cannot be read back"));
  return f;
}

Status SdlVideo::saveScreenshot(const std::filesystem::path& png) const {
  auto frame = readFrame();
  if (!frame.ok()) return Status::fail("screenshot '" + png.string() + "' not written: " + frame.error());
  Frame& f = frame.value();
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(f.rgb.data(), f.width, f.height, 24, f.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) return Status::fail("screenshot '" + png.string() + "' not written: " + SDL_GetError());
  // The file is closed here, not by the saver, so that a write the close flushes and that fails
  // (a full disk) is seen too.
  SDL_RWops* file = SDL_RWFromFile(png.string().c_str(), "wb");
  if (!file) {
    SDL_FreeSurface(s);
    return Status::fail("screenshot '" + png.string() + "' not written: " + SDL_GetError());
  }
  const int saved = IMG_SavePNG_RW(s, file, 0);
  const std::string saveError = saved != 0 ? IMG_GetError() : "";
  SDL_FreeSurface(s);
  const int closed = SDL_RWclose(file);
  if (saved != 0) return Status::fail("screenshot '" + png.string() + "' not written: " + saveError);
  if (closed != 0) return Status::fail("screenshot '" + png.string() + "' not written: " + SDL_GetError());
  return {};
}

}  // namespace pc
