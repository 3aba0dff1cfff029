#pragma once
// The intro scene's hand-over: its own animation ends with an event (or a delayed call) that
// calls LoadSpashScreen, which loads "Splash".
#include "platform/core/Component.h"

namespace game {

class IntroLoading : public pc::Component {
 public:
  static constexpr const char* kSplashScene = "Splash";

  void LoadSpashScreen();
};

}  // namespace game
