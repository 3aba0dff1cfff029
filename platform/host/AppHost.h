#pragma once
// What the world asks of the process around it: the window or the headless runner.
#include <string_view>

#include "platform/base/Result.h"

namespace pc {

class AppHost {
 public:
  virtual ~AppHost() = default;
  virtual void keepScreenAwake(bool) {}
  // Opens an address in the system's browser or store app; never through a shell.
  virtual Status openUrl(std::string_view) { return Status::fail("this platform cannot open addresses"); }
};

}  // namespace pc
