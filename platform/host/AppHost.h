#pragma once
// What the world asks of the process around it: the window or the headless runner.
#include <string_view>

#include "platform/base/Result.h"

namespace pc {

class AppHost {
 public:
  // The stored setting (an int, 1 on) that starts the window full screen; the grown-ups' page
  // writes it, the program reads it when it opens the window.
  static constexpr const char* kFullscreenKey = "Fullscreen";

  virtual ~AppHost() = default;
  virtual void keepScreenAwake(bool) {}
  // Opens an address in the system's browser or store app; never through a shell.
  virtual Status openUrl(std::string_view) { return Status::fail("this platform cannot open addresses"); }
  // Kiosk mode (a classroom or a shop): leaving the game (the back key, the window's close)
  // asks a grown-up first.
  virtual bool kioskMode() const { return false; }
  // Whether the window fills the screen, and switching it; a host without a window has none.
  virtual bool fullscreen() const { return false; }
  virtual void setFullscreen(bool) {}
};

}  // namespace pc
