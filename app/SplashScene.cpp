#include "app/SplashScene.h"

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/ScenePrefetch.h"

namespace game {

void SplashScene::start() {
  sceneToLoad = "HomeScene";
  pc::KeyValueStore& store = world().store();
  // Not flushed: the next flush by any writer (at the latest the one on quit) counts it up in
  // the file, so two copies started at once both count.
  store.incrementInt(kLaunchCountKey);
  appStartedNumber = store.getInt(kLaunchCountKey);
  startRoutine(SplashRoutine());
  if (auto* ahead = pc::ScenePrefetch::of(world())) ahead->scene(sceneToLoad);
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
