#pragma once
// Notifications of what happened in a world, for the trace and the test harness.
#include <string_view>

namespace pc {

class SceneObject;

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
  // An animator on `object` entered `state` (a play, a transition, its default state on binding
  // or on a reset). The object rather than its path, so observers that ignore it cost nothing.
  virtual void animState(const SceneObject& /*object*/, std::string_view /*state*/) {}
  // A game's hint hand shown or hidden ("show", "hide"); `path` is the hint object's.
  virtual void hint(std::string_view /*action*/, std::string_view /*path*/) {}
};

}  // namespace pc
