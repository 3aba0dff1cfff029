/*
 * Counts the launch, then runs a timed routine that ends by loading the next scene. start()
 * overwrites the registered count and scene name before starting the routine, which reads the name
 * only after its last wait.
 */
#include "app/SplashScene.h"

#include <limits>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

void SplashScene::start() {
  sceneToLoad = "HomeScene";
  pc::KeyValueStore& store = world().store();
  const int previous = store.hasKey(kLaunchCountKey) ? store.getInt(kLaunchCountKey) : 0;
  // A first launch gives 1. At the int maximum the count stays put, since adding one would
  // overflow.
  appStartedNumber = previous < std::numeric_limits<int>::max() ? previous + 1 : previous;
  // Not flushed: the next flush by any writer (at the latest the one on quit) stores it.
  store.setInt(kLaunchCountKey, appStartedNumber);
  startRoutine(SplashRoutine());
}

pc::Routine SplashScene::SplashRoutine() {
  // start() does not reset myProgress, so a scene value of 2.5 would roughly halve the wait.
  while (myProgress < kProgressEnd) {
    myProgress += kProgressStep;
    co_await pc::WaitSeconds{kStepSeconds};
  }
  if (pc::Status s = world().loadScene(sceneToLoad); !s.ok())
    pc::Log::error("SplashScene: cannot load \"" + sceneToLoad + "\": " + s.error());
}

PC_REGISTER_TYPE(SplashScene, [](pc::TypeBuilder<SplashScene>& t) {
  t.field("appStartedNumber", &SplashScene::appStartedNumber)
      .field("myProgress", &SplashScene::myProgress)
      .field("sceneToLoad", &SplashScene::sceneToLoad);
});

}  // namespace game
