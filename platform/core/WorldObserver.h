#pragma once
// Notifications of what happened in a world, for the trace and the test harness.
#include <string_view>

namespace pc {

class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void sceneLoaded(std::string_view) {}
  virtual void sound(std::string_view /*action*/, std::string_view /*source*/) {}
  virtual void nativeRequest(int /*code*/, std::string_view /*arg*/) {}
  virtual void nativeQuery(std::string_view /*method*/, std::string_view /*result*/) {}
  virtual void openUrl(std::string_view) {}
  virtual void flushed() {}
  virtual void quit() {}
  // A game's hint hand shown or hidden ("show", "hide"); `path` is the hint object's.
  virtual void hint(std::string_view /*action*/, std::string_view /*path*/) {}
};

}  // namespace pc
