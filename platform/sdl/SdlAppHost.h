#pragma once
// The desktop process around the game: keeps the display from blanking while the game runs and
// opens addresses (the rate prompt's store page) with the system's URL handler through
// SDL_OpenURL, which starts the handler directly and never goes through a shell.
#include <string_view>

#include "platform/host/AppHost.h"

namespace pc {

class SdlAppHost final : public AppHost {
 public:
  // Remembered for the process: the host exists before the window, so the front end applies the
  // latest wish once the video system is up (awake unless asked otherwise).
  void keepScreenAwake(bool on) override;
  Status openUrl(std::string_view url) override;

  // What may be handed to the system: an http, https, market or mailto address with no spaces
  // or control characters. Local files and script addresses are refused.
  static Status checkUrl(std::string_view url);
  static void applyScreenAwake();
  static bool screenAwakeWanted();
};

}  // namespace pc
