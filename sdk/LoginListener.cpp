/*
 * Makes the four start-up and sign-in results callable by name; each call lands in the derived
 * listener's override.
 */
#include "sdk/LoginListener.h"

#include "platform/core/Registration.h"

namespace game {

PC_REGISTER_TYPE(LoginListener, [](pc::TypeBuilder<LoginListener>& t) {
  t.op("InitSDKSuccessful", &LoginListener::InitSDKSuccessful)
      .op("InitSDKFail", &LoginListener::InitSDKFail)
      .op("LoginSuccess", &LoginListener::LoginSuccess)
      .op("LoginFail", &LoginListener::LoginFail);
});

}  // namespace game
