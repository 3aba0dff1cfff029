#pragma once
// Request codes the game sends to the native SDK, with a text argument (empty when a request has
// none). 9 and 10 are not assigned; the native side knows these numbers, so they never change.
namespace game {

enum class SendAndroid : int {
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

}  // namespace game
