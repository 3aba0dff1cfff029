#pragma once
// The splash screen's controller: before its first frame it counts this launch in the store
// ("appStartedNumber", not flushed here), then waits 100 steps of 0.025 s (at least 2.5 s; longer
// at low frame rates, since each wait ends on a frame) and loads the home scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace game {

class SplashScene : public pc::Component {
 public:
  static constexpr const char* kLaunchCountKey = "appStartedNumber";
  static constexpr float kProgressEnd = 5.0f;
  static constexpr float kProgressStep = 0.05f;
  static constexpr float kStepSeconds = 0.025f;

  int appStartedNumber = 0;  // this launch's count, as written to the store
  float myProgress = 0;      // single precision on purpose: 100 steps of 0.05 end at 5.000001
  std::string sceneToLoad;   // "HomeScene", set before the first frame

  void start() override;

 private:
  pc::Routine SplashRoutine();
};

}  // namespace game
