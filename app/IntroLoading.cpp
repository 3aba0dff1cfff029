#include "app/IntroLoading.h"

#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/World.h"

namespace game {

void IntroLoading::LoadSpashScreen() {
  if (pc::Status s = world().loadScene(kSplashScene); !s.ok())
    pc::Log::error(std::string("IntroLoading: cannot load \"") + kSplashScene + "\": " + s.error());
}

PC_REGISTER_TYPE(IntroLoading, [](pc::TypeBuilder<IntroLoading>& t) {
  t.op("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
});

}  // namespace game
