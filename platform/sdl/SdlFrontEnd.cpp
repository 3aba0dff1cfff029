/*
 * Opens the window and sound for a world and turns SDL events into pointer actions, pauses and
 * quits. Events pass from pumpEvents() or waitForEvents() to handle(), which queues actions with
 * emit(), and flush() then hands them to the world and the observer. owner_ records which device
 * holds the pointer, so that a press, its motion and its release come from one source. The focus
 * and minimised flags together decide pausing, and the queue is flushed before the world's paused
 * state changes.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/sdl/SdlAppHost.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowCoordinates.h"

namespace pc {

std::unique_ptr<AppHost> makeSdlAppHost() { return std::make_unique<SdlAppHost>(); }

Result<std::unique_ptr<SdlFrontEnd>> SdlFrontEnd::create(World& world, const FrontEndOptions& options) {
  using R = Result<std::unique_ptr<SdlFrontEnd>>;
  // Only a renderer that is still drawing blocks a new window; one that has stopped does not.
  if (const SdlRenderer* existing = world.system<SdlRenderer>(); existing && existing->drawing())
    return R::fail("this world already has a window");
  SdlVideo::Options vo;
  vo.width = options.width;
  vo.height = options.height;
  vo.fullscreen = options.fullscreen;
  vo.headless = options.headless;
  vo.offscreen = options.offscreen;
  vo.pictureCache = options.pictureCache;
  vo.title = options.title;
  // Without this, SDL follows the closing of the last window with SDL_QUIT, and handle() would
  // quit the world instead of leaving the choice to the Back action.
  if (options.closeIsBack) SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  auto video = SdlVideo::open(vo);
  if (!video.ok()) return R::fail("the window cannot be opened: " + video.error());

  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<SdlFrontEnd> fe(new SdlFrontEnd(world, video.value(), options.headless));
  fe->closeIsBack_ = options.closeIsBack && !options.headless;
  if (options.hidePointer && !options.headless) SDL_ShowCursor(SDL_DISABLE);
  SdlAppHost::applyScreenAwake();
  // Uses the window's real output size, which can differ from the requested one in fullscreen or
  // on a high-density display.
  fe->updateViewport();
  world.addSystem<SdlRenderer>(video.value());

  if (!options.headless) {
    // Sound is optional: without an audio system, or when the backend fails to open, the front end
    // is still returned and soundOnMixer_ stays false.
    if (AudioSystem* audio = world.system<AudioSystem>()) {
      // The device opens on a thread while the first frame is made; sounds asked for meanwhile wait.
      auto backend = SdlAudioBackend::open(world.assets());
      if (backend.ok()) {
        backend.value()->setMasterMute(options.mute);
        audio->setBackend(std::move(backend.value()));
        fe->soundOnMixer_ = true;
      } else {
        Log::warning("sounds are not heard: " + backend.error());
      }
    }
  }
  return fe;
}

SdlFrontEnd::SdlFrontEnd(World& world, std::shared_ptr<SdlVideo> video, bool headless)
    : world_(world), video_(std::move(video)), headless_(headless) {}

// Closed explicitly because the video object is shared, so dropping this reference alone need not
// close the window.
SdlFrontEnd::~SdlFrontEnd() { video_->close(); }

void SdlFrontEnd::setFullscreen(bool on) {
  if (headless_) return;
  video_->setFullscreen(on);
  updateViewport();
}

void SdlFrontEnd::setActionObserver(std::function<void(const PointerAction&)> observer) {
  observer_ = std::move(observer);
}

Status SdlFrontEnd::saveScreenshot(const std::filesystem::path& png) const { return video_->saveScreenshot(png); }

Result<SdlVideo::Frame> SdlFrontEnd::readFrame() const { return video_->readFrame(); }

const std::string& SdlFrontEnd::rendererName() const { return video_->rendererName(); }

Vec2 SdlFrontEnd::outputPixels() const { return video_->outputPixels(); }

void SdlFrontEnd::updateViewport() {
  const Vec2 out = video_->outputPixels();
  // An empty output size is ignored and the viewport keeps its last usable one.
  if (out.x > 0 && out.y > 0) world_.viewport().setWindowSize(out);
}

// SDL reports the mouse in window points, which may be larger than output pixels, so the
// conversion needs both sizes.
Vec2 SdlFrontEnd::mouseScreen(int x, int y) const {
  return WindowCoordinates::mouseToScreen({static_cast<float>(x), static_cast<float>(y)}, video_->windowPoints(),
                                          video_->outputPixels());
}

// Back has no position of its own, so it leaves last_ alone. Only the newest queued action is
// considered for merging, which keeps the order: Press, Move, Move, Release becomes Press, Move,
// Release with the second Move's position.
void SdlFrontEnd::emit(PointerAction::Type type, Vec2 screen) {
  if (type != PointerAction::Type::Back) last_ = screen;
  // Only the latest of several motions between two frames matters to the world.
  if (type == PointerAction::Type::Move && !pending_.empty() && pending_.back().type == PointerAction::Type::Move) {
    pending_.back().position = screen;
    return;
  }
  pending_.push_back({type, screen});
}

// The observer runs while pending_ is being walked, so it must not call anything that queues or
// flushes actions.
void SdlFrontEnd::flush() {
  for (const PointerAction& a : pending_) {
    world_.input().queue(a);
    if (observer_) observer_(a);
  }
  pending_.clear();
}

// Ends a press the player has not ended, at the last known position. With the owner cleared, the
// real button or finger release that follows is ignored, so the world gets one Release per Press.
void SdlFrontEnd::releasePointer() {
  if (owner_ == Owner::None) return;
  owner_ = Owner::None;
  emit(PointerAction::Type::Release, last_);
}

void SdlFrontEnd::pumpEvents() {
  if (!video_->isOpen()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  // Flushing after the whole batch is what lets consecutive motions collapse into one.
  flush();
}

void SdlFrontEnd::waitForEvents(int timeoutMs) {
  if (!video_->isOpen()) return;
  SDL_Event e;
  // The wait takes the event off SDL's queue, so it must be handled here or it would be lost;
  // pumpEvents() then takes the rest and flushes.
  if (SDL_WaitEventTimeout(&e, timeoutMs)) handle(e);
  pumpEvents();
}

int SdlFrontEnd::displayRefreshRate() const {
  SDL_DisplayMode mode{};
  if (!video_->window() || SDL_GetWindowDisplayMode(video_->window(), &mode) != 0) return 0;
  return mode.refresh_rate;
}

void SdlFrontEnd::updatePause() {
  // Either reason is enough to pause. A window restored without focus stays paused until the focus
  // returns too.
  const bool pause = focusLost_ || minimised_;
  if (pause == world_.paused()) return;
  if (pause) {
    // The world cancels its pointer when paused; the queued release keeps its input state
    // (held) true to what the player's hand did.
    releasePointer();
    flush();
  } else {
    flush();
  }
  world_.setPaused(pause);
}

void SdlFrontEnd::setMinimised(bool minimised) {
  // Several window events lead here with the same value, such as each exposure of a visible
  // window; they end at this test.
  if (headless_ || minimised == minimised_) return;
  minimised_ = minimised;
  if (auto* renderer = world_.system<SdlRenderer>()) renderer->setSkipDrawing(minimised);
  updatePause();
}

// The window's own events: closed, resized, focus, shown or hidden.
void SdlFrontEnd::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (closeIsBack_)
        emit(PointerAction::Type::Back, last_);
      else
        world_.quit();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: updateViewport(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (headless_) break;
      focusLost_ = true;
      updatePause();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (headless_) break;
      focusLost_ = false;
      updatePause();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: setMinimised(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED: setMinimised(false); break;
    default: break;
  }
}

void SdlFrontEnd::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: world_.quit(); break;
    case SDL_WINDOWEVENT:
      // Events of any other window in the process are ignored.
      if (e.window.windowID == video_->windowId()) handleWindowEvent(e.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // The release is queued and flushed before pausing, rather than left to the end of the
      // batch, so the world does not keep a pointer held down through the background stay.
      releasePointer();
      flush();
      world_.setPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      flush();
      world_.setPaused(false);
      break;
    case SDL_KEYDOWN:
      // A held key repeats; only its first press counts, so holding Escape gives one Back and
      // holding F11 switches once.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        emit(PointerAction::Type::Back, last_);
      } else if (e.key.keysym.sym == SDLK_F11 && !headless_) {
        setFullscreen(!video_->fullscreen());
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthetic mouse events; the finger events below handle them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || owner_ != Owner::None) break;
      owner_ = Owner::Mouse;
      emit(PointerAction::Type::Press, mouseScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ != Owner::Mouse) break;
      emit(PointerAction::Type::Move, mouseScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // Requires the mouse to own the pointer, so a button-up after releasePointer(), or during a
      // touch, sends nothing.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || owner_ != Owner::Mouse) break;
      owner_ = Owner::None;
      emit(PointerAction::Type::Release, mouseScreen(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      if (owner_ != Owner::None) break;
      owner_ = Owner::Finger;
      // Remembered so that other fingers are ignored: if a second finger lands and lifts while the
      // first is down, only the first one's lift releases the pointer. SDL gives touch positions
      // as fractions of the window, so the window's size in points is not needed.
      finger_ = e.tfinger.fingerId;
      emit(PointerAction::Type::Press,
           WindowCoordinates::touchToScreen({e.tfinger.x, e.tfinger.y}, video_->outputPixels()));
      break;
    case SDL_FINGERMOTION:
      if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) break;
      emit(PointerAction::Type::Move,
           WindowCoordinates::touchToScreen({e.tfinger.x, e.tfinger.y}, video_->outputPixels()));
      break;
    case SDL_FINGERUP:
      if (owner_ != Owner::Finger || e.tfinger.fingerId != finger_) break;
      owner_ = Owner::None;
      emit(PointerAction::Type::Release,
           WindowCoordinates::touchToScreen({e.tfinger.x, e.tfinger.y}, video_->outputPixels()));
      break;
    default: break;
  }
}

}  // namespace pc
