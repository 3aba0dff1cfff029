#pragma once
// The desktop front end of a world: an SDL2 window whose renderer draws the world every frame,
// the window's events turned into world input, and the sound device.
//
// - Pointer: the mouse (left button) and the first finger on a touch screen are the one pointer;
//   other fingers and buttons are ignored while it is down. Positions are queued in screen pixels
//   (the renderer's output pixels, y up), which the world's viewport maps through the letterbox.
//   Motion is passed on only while the pointer is down (a finger has no hover), and several
//   motions between two frames arrive as the last of them.
// - Escape (and the Android back key) is the back key.
// - Losing the window focus pauses the world (its pointer released first); regaining it resumes.
//   Minimised or hidden, the window is like a phone app sent to the background: the world is
//   paused and nothing is drawn until the window is restored (minimised() tells the frame loop
//   to wait for events instead of stepping). Closing the window asks the world to quit. A resize or F11 (fullscreen on
//   and off) resizes the world's viewport.
// - Sound: the SDL2_mixer backend replaces the world's headless one, on the dummy audio driver
//   when there is no device; when no driver works the game goes on silent. The device opens on
//   a thread while the first frame is made (sounds asked for meanwhile wait for it).
//
// Headless (tests, scripted runs that take screenshots): the dummy video driver and its software
// renderer, no sound device, and window focus changes are not the player's and are ignored.
//
// The world must outlive every call; the front end may be destroyed before or after it (drawing
// then stops; the window closes with the front end).
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"
#include "platform/base/Vec.h"
#include "platform/host/AppHost.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlVideo.h"

namespace pc {

class World;

struct FrontEndOptions {
  int width = 1280, height = 720;  // window size in points
  bool fullscreen = false;
  bool headless = false;     // dummy video driver, software renderer
  bool mute = false;         // the mixer's master volume at 0: nothing is heard, the game plays on
  bool hidePointer = false;  // a touch screen: no mouse pointer over the game
  // Kiosk: closing the window is the back key, so the game can ask a grown-up first (SDL's quit
  // after the last window closed is off; a quit signal from outside still quits).
  bool closeIsBack = false;
  // Draw through an offscreen texture even on a software renderer (accelerated renderers always
  // do, so that screenshots can read the last frame back).
  bool offscreen = false;
  // Rasterised pictures are kept here for the next start (SdlPictureDiskCache); empty: none.
  std::filesystem::path pictureCache;
  std::string title = "Pet Care";
};

class SdlFrontEnd {
 public:
  static Result<std::unique_ptr<SdlFrontEnd>> create(World& world, const FrontEndOptions& options);
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;
  ~SdlFrontEnd();

  // Handles every window event that arrived since the last call; call once before each step.
  void pumpEvents();
  // Blocks until an event arrives or `timeoutMs` passes, then handles every pending event.
  void waitForEvents(int timeoutMs);
  // The window is minimised or hidden (never headless): nothing is drawn, the world is paused.
  bool minimised() const { return minimised_; }
  // Fullscreen on the window's display, or back to the window (F11 does the same).
  bool fullscreen() const { return video_->fullscreen(); }
  void setFullscreen(bool on);
  // The refresh rate of the window's display in frames a second; 0 when unknown.
  int displayRefreshRate() const;
  // Sees every pointer action (and back key) as it is queued, for recording what a player did.
  void setActionObserver(std::function<void(const PointerAction&)> observer);
  // The last presented frame as a PNG file.
  Status saveScreenshot(const std::filesystem::path& png) const;

  // The last presented frame's pixels (tests, benchmarks).
  Result<SdlVideo::Frame> readFrame() const;
  // Whether sounds reach the SDL mixer (a device or the dummy driver) rather than the headless
  // backend.
  bool soundOnMixer() const { return soundOnMixer_; }
  const std::string& rendererName() const;
  std::uint64_t framesPresented() const { return video_->framesPresented(); }
  std::uint32_t windowId() const { return video_->windowId(); }
  Vec2 outputPixels() const;

 private:
  SdlFrontEnd(World& world, std::shared_ptr<SdlVideo> video, bool headless);
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void emit(PointerAction::Type type, Vec2 screen);
  void flush();
  void releasePointer();
  void updateViewport();
  Vec2 mouseScreen(int x, int y) const;
  // The world is paused while the window lacks focus or is minimised, resumed when neither holds.
  void updatePause();
  void setMinimised(bool minimised);

  enum class Owner { None, Mouse, Finger };

  World& world_;
  std::shared_ptr<SdlVideo> video_;
  bool headless_;
  bool closeIsBack_ = false;
  bool soundOnMixer_ = false;
  std::function<void(const PointerAction&)> observer_;
  bool focusLost_ = false;
  bool minimised_ = false;
  Owner owner_ = Owner::None;
  SDL_FingerID finger_ = 0;
  Vec2 last_;
  std::vector<PointerAction> pending_;
};

// The host to give a windowed world at construction (WorldServices::host).
std::unique_ptr<AppHost> makeSdlAppHost();

}  // namespace pc
