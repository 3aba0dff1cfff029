/*
 * Answers the game's SDK calls from settings_ and sorts coded requests by number. In window mode,
 * requests with something to show go to the world's StandInOverlay, which later posts the video's
 * result or quits the world itself. In headless mode, the video result or the quit goes to the
 * world within the request. attach() must come before request(), while the two query methods need
 * no world.
 */
#include "platform/shell/StandInSdk.h"

#include <fmt/format.h>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/shell/NativeReceiver.h"
#include "platform/shell/StandInOverlay.h"

namespace pc {

// Both modes build the video's answer here, so a watched video has the same message shape either
// way. A result of "1" gives type 7 with msg as the text "1", not a number.
std::string StandInSdk::rewardMessage(std::string_view result) {
  Json message = Json::object();
  message.set("type", 7);
  message.set("msg", result);
  return message.dump();
}

// A missing world is the one case that fails; ignored and unknown codes still return success.
Status StandInSdk::request(int code, std::string_view) {
  if (!world_)
    return Status::fail(fmt::format("stand-in SDK: request {} before the SDK was attached to a world", code));
  const bool window = mode_ == Mode::Window;
  switch (code) {
    case kShowInterstitial:
      if (window) StandInOverlay::in(*world_).showInterstitial("INTERSTITIAL AD");
      break;
    case kShowSplash:
      if (window) StandInOverlay::in(*world_).showInterstitial("SPLASH AD");
      break;
    case kShowBanner:
    case kHideBanner:
      // Show and hide share one branch, and the flag is kept in headless mode too, where it is the
      // sole trace of the request.
      banner_ = code == kShowBanner;
      if (window) StandInOverlay::in(*world_).showBanner(banner_);
      break;
    case kShowBigNative:
    case kHideBigNative:
      nativeAd_ = code == kShowBigNative;
      if (window) StandInOverlay::in(*world_).showNativeAd(nativeAd_);
      break;
    case kCheckBigNative: Log::info("stand-in SDK: native ad opened"); break;
    case kShowRewardedVideo:
      if (window) {
        StandInOverlay::in(*world_).showRewardedVideo(settings_.reward);
      } else {
        world_->postNativeMessage(std::string(kNativeReceiverObject), std::string(kNativeReceiveOperation),
                                  rewardMessage(settings_.reward));
      }
      break;
    case kExit:
      // This test precedes the choice of mode, so with exit=0 neither the dialog nor the immediate
      // quit can happen.
      if (!settings_.exit) {
        Log::warning("stand-in SDK: exit request, but this stand-in offers no exit dialog (exit=0); ignored");
        break;
      }
      if (window) {
        StandInOverlay::in(*world_).showExitDialog();
      } else {
        Log::info("stand-in SDK: exit dialog answered quit");
        world_->quit();
      }
      break;
    case kOpenForum:
    case kOpenMoreGames:
    case kOpenProtocol:
      if (window) {
        const char* page = code == kOpenForum ? "forum" : code == kOpenMoreGames ? "more games" : "privacy terms";
        StandInOverlay::in(*world_).showNotice(fmt::format("The SDK would open its {} page here (placeholder)", page));
      }
      break;
    default:
      // The other assigned codes (sign-in, purchases, gifts, data queries...) are accepted
      // and have nothing to answer on the desktop.
      if (code < 0 || code > 25 || code == 9 || code == 10)
        Log::warning(fmt::format("stand-in SDK: unknown request code {}", code));
      break;
  }
  return {};
}

Result<bool> StandInSdk::queryFlag(std::string_view method) {
  if (method == "getIntersFlag") return settings_.inters;
  if (method == "getVideoFlag") return settings_.video;
  if (method == "getBigNativeFlag") return settings_.native;
  if (method == "isSupportExit") return settings_.exit;
  return Result<bool>::fail(fmt::format("stand-in SDK: no yes/no query named '{}'", method));
}

Result<std::string> StandInSdk::queryText(std::string_view method) {
  // The name is compared letter by letter as spelled here, and any other text ends in the failure
  // below.
  if (method == "reqeustChannelValue") return settings_.channel;
  return Result<std::string>::fail(fmt::format("stand-in SDK: no text query named '{}'", method));
}

}  // namespace pc
