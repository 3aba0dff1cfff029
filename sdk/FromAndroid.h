#pragma once
// Types of the messages the native SDK sends back (the "type" member of an incoming message).
namespace game {

enum class FromAndroid : int {
  InitSDKSuccessful = 0,
  InitSDKFail = 1,
  LoginSuccess = 2,
  LoginFail = 3,
  Exit = 4,
  PayResult = 5,
  onRedeemResult = 6,
  onResult = 7,
  onResourceResult = 8,
};

inline constexpr int kFromAndroidFirst = 0;
inline constexpr int kFromAndroidLast = 8;

}  // namespace game
