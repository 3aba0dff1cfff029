/*
 * Loads the splash scene when its registered operation is called; a failed load is logged and not
 * tried again, so the current call simply ends.
 */
#include "app/IntroLoading.h"

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace game {

void IntroLoading::LoadSpashScreen() {
  if (pc::Status s = world().loadScene(kSplashScene); !s.ok())
    pc::Log::error(std::string("IntroLoading: cannot load \"") + kSplashScene + "\": " + s.error());
}

PC_REGISTER_TYPE(IntroLoading,
                 [](pc::TypeBuilder<IntroLoading>& t) { t.op("LoadSpashScreen", &IntroLoading::LoadSpashScreen); });

}  // namespace game
