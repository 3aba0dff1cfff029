#pragma once
// The process's one sound device: SDL's audio system and the SDL2_mixer device on it, opened
// without holding up the first frame and left without holding up the exit.
//
// Opening: SDL's own driver choice (which honours SDL_AUDIODRIVER) is tried on a thread of its
// own, since a sound server or a device can take tens of milliseconds to answer; drivers named
// after it (the dummy driver when there is no device) are tried on the main thread once that
// thread has failed. Until poll() or wait() reports Open nothing may call the mixer.
//
// Threads: the opener calls only SDL_InitSubSystem(SDL_INIT_AUDIO), Mix_OpenAudio and, on
// failure, SDL_QuitSubSystem(SDL_INIT_AUDIO); it reads SDL's hints and writes none (SDL does not
// lock its hint list: a named driver is chosen through a hint, so on the main thread only). Its
// results are published by `done_` (release) and read after acquiring it; it is joined before
// the main thread touches the mixer. SDL counts its subsystems without a lock, so the main thread
// calls settle() before it starts or stops SDL's video system.
//
// Closing: SDL's audio thread sleeps two buffers (46 ms at 512 frames of 22050 Hz) after it is
// told to stop, and SDL_CloseAudioDevice waits for it. At the end of the process that wait is
// skipped (leaveOpenAtExit): the channels are halted already, the mixer goes on mixing silence
// and the system takes the device back with the process. Any other close waits, as it must for
// a device opened again in the same process.
#include <SDL2/SDL.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Result.h"

namespace pc {

class SdlAudioDevice {
 public:
  // The format every clip is made in (22050 Hz mono): the mixer keeps each loaded clip in the
  // device's format, and at 44.1 kHz stereo a minute of music would take four times the memory
  // for no better sound. The system's audio stage converts for the speakers.
  static constexpr int kRate = 22050;  // Hz
  static constexpr int kChannels = 1;
  static constexpr int kBufferFrames = 512;  // 23 ms at kRate

  enum class State { Opening, Open, Failed };
  // What the device plays, once Open.
  struct Opened {
    int frequency = kRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = kChannels;
    std::string driver;
  };

  // Starts opening on the first of `drivers` that works ("" is SDL's own choice). Empty: SDL's
  // choice, then the dummy driver. Fails at once only when a device is open already.
  // `beforeOpening` runs on the opener first (tests hold the opening with it).
  static Result<std::unique_ptr<SdlAudioDevice>> open(std::vector<std::string> drivers = {},
                                                      std::function<void()> beforeOpening = {});
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  // Waits for the opener, then closes what it opened (see leaveOpenAtExit).
  ~SdlAudioDevice();

  // Main thread. poll() never blocks; wait() blocks until the device is open or has failed.
  State poll();
  State wait();
  const Opened& opened() const { return opened_; }
  // Why each driver tried before the working one failed (Open), or why all did (Failed).
  const std::string& errors() const { return errors_; }

  // Waits for a device still opening anywhere in the process (SDL's video system may not start
  // or stop meanwhile).
  static void settle();
  // The process ends after this: a device open when it goes is not closed but left to the
  // system, and no device opens after it.
  static void leaveOpenAtExit();
  // On the page, which has no threads, SDL's own choice opens only when this is called (the page
  // calls it once its first frame is shown: the browser starts sound at the first touch anyway);
  // wait() opens it at once. Elsewhere it does nothing.
  static void openHeld();

 private:
  SdlAudioDevice(std::vector<std::string> drivers, std::function<void()> beforeOpening);
  // Tries one driver: SDL's audio system on it and the mixer's device; appends why it failed.
  static bool tryDriver(const std::string& name, std::string& errors);
  void finishOpening();
  void tryNamedDrivers();
  void readFormat();

  // Runs on the opener: beforeOpening_, then SDL's own driver choice.
  static int SDLCALL openOnThread(void* self);
  void joinOpener();

  std::vector<std::string> drivers_;
  std::function<void()> beforeOpening_;
  // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text) only
  // for threads of its own.
  SDL_Thread* opener_ = nullptr;
  std::atomic<bool> done_{false};
  bool openedByOpener_ = false;  // written by the opener before done_
  std::string openerErrors_;     // likewise
  State state_ = State::Opening;
  Opened opened_;
  std::string errors_;
};

}  // namespace pc
