#pragma once
// Receives the SDK's start-up and sign-in results from the bridge (KobReceive::initLoginListener).
#include "platform/core/Component.h"

namespace game {

class LoginListener : public pc::Component {
 public:
  virtual void InitSDKSuccessful() = 0;
  virtual void InitSDKFail() = 0;
  virtual void LoginSuccess() = 0;
  virtual void LoginFail() = 0;
};

}  // namespace game
