#pragma once
// The wire contract between the game's bridge (sdk/) and the publisher's native SDK, defined once
// for both sides of the bridge: the game includes it, and so does the desktop's stand-in for the
// native side (platform/shell/StandInSdk). The native side knows these numbers and names,
// spelling included, so none of them ever changes or gets "corrected".
#include <string_view>

namespace pc::wire {

// Requests the game sends to the native side, each with a text argument (empty when a request has
// none). 9 and 10 are not assigned.
enum class Request : int {
  InitSDK = 0,
  Login = 1,
  Pay = 2,
  ShowInterVideo = 3,
  BannerAD = 4,
  ShowRewardedVideo = 5,
  Gift = 6,
  payOK = 7,
  Exit = 8,
  ShowSplash = 11,
  queryGameData = 12,
  OpenMoment = 13,
  HideBanner = 14,
  getBigNativeFlag = 15,
  hideBigNative = 16,
  checkBigNative = 17,
  OpenMoreGame = 18,
  showBigNative = 19,
  reqeustChannelValue = 20,
  reportPointEvent = 21,
  getNavigatePasterFlag = 22,
  showNavigatePaster = 23,
  hideNavigatePaster = 24,
  openProtocol = 25,
};

inline constexpr int kFirstRequest = 0;
inline constexpr int kLastRequest = 25;

constexpr int code(Request request) { return static_cast<int>(request); }
constexpr bool isAssignedRequest(int code) {
  return code >= kFirstRequest && code <= kLastRequest && code != 9 && code != 10;
}

// Types of the messages the native side sends back: the "type" member of an incoming message
// {"type": 7, "msg": "..."}.
enum class Message : int {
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

inline constexpr int kFirstMessage = 0;
inline constexpr int kLastMessage = 8;

constexpr int code(Message message) { return static_cast<int>(message); }

// Where the native side delivers its messages: the operation it calls on the scene object that
// the game's bridge keeps under this name.
inline constexpr std::string_view kReceiverObject = "KobReceive";
inline constexpr std::string_view kReceiveOperation = "recieveMessageFromAndroid";

// The scene the program starts in.
inline constexpr std::string_view kStartScene = "Intro";

}  // namespace pc::wire
