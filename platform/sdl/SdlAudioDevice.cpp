/*
 * Opens SDL's audio system and the mixer for the process, and closes them again. SDL's own driver
 * choice runs on an opener thread that publishes its result through done_; poll() or wait() on the
 * main thread then joins it and, if it failed, tries the named drivers in order. gDevice allows
 * one device at a time and lets the static calls reach it.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL2/SDL_mixer.h>

namespace pc {
namespace {

// Main thread only. The mixer is process-wide: at most one device object at a time.
SdlAudioDevice* gDevice = nullptr;
bool gLeaveOpenAtExit = false;
// Set when a destructor has really skipped the close; gLeaveOpenAtExit is only the request. From
// then on open() refuses.
bool gLeftOpen = false;

std::string label(const std::string& name) {
  return name.empty() ? "the default audio driver" : "audio driver '" + name + "'";
}

void append(std::string& errors, const std::string& text) { errors += (errors.empty() ? "" : "; ") + text; }

}  // namespace

Result<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::open(std::vector<std::string> drivers,
                                                             std::function<void()> beforeOpening) {
  using R = Result<std::unique_ptr<SdlAudioDevice>>;
  if (gDevice) return R::fail("the sound device is already open for another world");
  if (gLeftOpen) return R::fail("the sound device was left open for the end of the process");
  if (drivers.empty()) drivers = {"", "dummy"};
  return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(drivers), std::move(beforeOpening)));
}

SdlAudioDevice::SdlAudioDevice(std::vector<std::string> drivers, std::function<void()> beforeOpening)
    : drivers_(std::move(drivers)), beforeOpening_(std::move(beforeOpening)) {
  gDevice = this;
  if (!drivers_.front().empty()) {
    tryNamedDrivers();
    return;
  }
  // Leaves only the fallbacks for tryNamedDrivers(): {"", "dummy"} becomes {"dummy"}.
  drivers_.erase(drivers_.begin());
#ifdef __EMSCRIPTEN__
  // No threads on the page: held until openHeld() (37 ms under the first frame otherwise).
  return;
#else
  opener_ = SDL_CreateThread(&SdlAudioDevice::openOnThread, "petcare audio opener", this);
  // No thread to be had: opened here.
  if (!opener_) openOnThread(this);
#endif
}

void SdlAudioDevice::openHeld() {
#ifdef __EMSCRIPTEN__
  // Checking done_ keeps a second call from opening the device twice before anyone has polled.
  if (gDevice && gDevice->state_ == State::Opening && !gDevice->done_.load(std::memory_order_acquire))
    openOnThread(gDevice);
#endif
}

int SDLCALL SdlAudioDevice::openOnThread(void* self) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  if (d->beforeOpening_) d->beforeOpening_();
  d->openedByOpener_ = tryDriver("", d->openerErrors_);
  // Stored last, so whoever sees it true also sees the result and error text written above.
  d->done_.store(true, std::memory_order_release);
  return 0;
}

void SdlAudioDevice::joinOpener() {
  if (opener_) SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Joined first, because openedByOpener_ may be read only once the opener has ended.
  joinOpener();
  if (gDevice == this) gDevice = nullptr;
  // Never polled: what the opener opened is closed all the same; no other driver is tried.
  if (state_ == State::Opening && openedByOpener_) state_ = State::Open;
  if (state_ != State::Open) return;
  if (gLeaveOpenAtExit) {
    gLeftOpen = true;
    return;
  }
  // Undone in the reverse order of tryDriver(): the mixer's device, then SDL's audio system.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::tryDriver(const std::string& name, std::string& errors) {
  // Override priority makes the name win over SDL_AUDIODRIVER. The hint is reset right after the
  // init, so it does not affect later choices.
  if (!name.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
  const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!name.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (init != 0) {
    append(errors, label(name) + ": " + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    append(errors, label(name) + ": " + Mix_GetError());
    // Gives back the init above, so a failed try leaves no audio system behind for the next
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// The first driver that works wins, and errors_ keeps the failures before it. An empty list ends
// as Failed.
void SdlAudioDevice::tryNamedDrivers() {
  for (const std::string& name : drivers_) {
    if (tryDriver(name, errors_)) {
      readFormat();
      state_ = State::Open;
      return;
    }
  }
  state_ = State::Failed;
}

void SdlAudioDevice::readFormat() {
  // Reads back what the mixer really opened, as the backend sizes and resamples its sounds by
  // these values.
  Mix_QuerySpec(&opened_.frequency, &opened_.format, &opened_.channels);
  const char* current = SDL_GetCurrentAudioDriver();
  opened_.driver = current ? current : "";
}

void SdlAudioDevice::finishOpening() {
  joinOpener();
  // Copied before the named drivers are tried, so their errors are appended after the opener's.
  errors_ = openerErrors_;
  if (openedByOpener_) {
    readFormat();
    state_ = State::Open;
  } else {
    tryNamedDrivers();
  }
}

SdlAudioDevice::State SdlAudioDevice::poll() {
  if (state_ == State::Opening && done_.load(std::memory_order_acquire)) finishOpening();
  return state_;
}

SdlAudioDevice::State SdlAudioDevice::wait() {
  // With no opener thread and nothing done yet, the opening is still held, so it runs here;
  // otherwise there would be nothing to wait for.
  if (state_ == State::Opening && !opener_ && !done_.load(std::memory_order_acquire)) openOnThread(this);
  if (state_ == State::Opening) finishOpening();
  return state_;
}

void SdlAudioDevice::settle() {
  if (gDevice) gDevice->wait();
}

void SdlAudioDevice::leaveOpenAtExit() { gLeaveOpenAtExit = true; }

}  // namespace pc
