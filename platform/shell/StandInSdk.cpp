/*
 * Answers the game's side of the bridge: request() takes coded actions, queryFlag() and
 * queryText() read the settings. In window mode the visible requests go to the world's
 * StandInOverlay, which may answer later; headless, a rewarded video or an exit is settled inside
 * the call. attach() has to come before the first request, while the queries work without a world.
 */
#include "platform/shell/StandInSdk.h"

#include <fmt/format.h>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/host/WireProtocol.h"
#include "platform/shell/StandInOverlay.h"

namespace pc {

using wire::Request;

// Shared by the headless path and the overlay's finishVideo(), so both send the same shape. The
// result goes in as text: "5" gives a msg of "5", not the number 5.
std::string StandInSdk::rewardMessage(std::string_view result) {
  Json message = Json::object();
  message.set("type", wire::code(wire::Message::onResult));
  message.set("msg", result);
  return message.dump();
}

// The argument text is not used. A missing world is the one failure; unknown codes are logged and
// still return success.
Status StandInSdk::request(int code, std::string_view) {
  if (!world_)
    return Status::fail(fmt::format("stand-in SDK: request {} before the SDK was attached to a world", code));
  // banner_ and nativeAd_ are updated in both modes, so bannerShown() and nativeAdShown() follow
  // the requests headless too.
  const bool window = mode_ == Mode::Window;
  const auto request = static_cast<Request>(code);
  switch (request) {
    case Request::ShowInterVideo:
      if (window) StandInOverlay::in(*world_).showInterstitial("INTERSTITIAL AD");
      break;
    case Request::ShowSplash:
      if (window) StandInOverlay::in(*world_).showInterstitial("SPLASH AD");
      break;
    case Request::BannerAD:
    case Request::HideBanner:
      // Without a banner to offer the request is answered with nothing shown.
      banner_ = request == Request::BannerAD && settings_.banner;
      // With banner=0 a show request arrives here as false, so it hides the strip just as
      // HideBanner does.
      if (window) StandInOverlay::in(*world_).showBanner(banner_);
      break;
    case Request::showBigNative:
    case Request::hideBigNative:
      nativeAd_ = request == Request::showBigNative;
      if (window) StandInOverlay::in(*world_).showNativeAd(nativeAd_);
      break;
    case Request::checkBigNative: Log::info("stand-in SDK: native ad opened"); break;
    case Request::ShowRewardedVideo:
      if (window) {
        StandInOverlay::in(*world_).showRewardedVideo(settings_.reward);
      } else {
        world_->postNativeMessage(std::string(wire::kReceiverObject), std::string(wire::kReceiveOperation),
                                  rewardMessage(settings_.reward));
      }
      break;
    case Request::Exit: exitRequested(window); break;
    case Request::OpenMoment:
    case Request::OpenMoreGame:
    case Request::openProtocol:
      if (window) showPage(request);
      break;
    default:
      // The other assigned codes (sign-in, purchases, gifts, data queries...) are accepted
      // and have nothing to answer on the desktop.
      if (!wire::isAssignedRequest(code)) Log::warning(fmt::format("stand-in SDK: unknown request code {}", code));
      break;
  }
  return {};
}

// The exit setting is checked before the mode, so with exit=0 neither the dialog nor the headless
// quit happens.
void StandInSdk::exitRequested(bool window) {
  if (!settings_.exit) {
    Log::warning("stand-in SDK: exit request, but this stand-in offers no exit dialog (exit=0); ignored");
    return;
  }
  if (window) {
    StandInOverlay::in(*world_).showExitDialog();
  } else {
    Log::info("stand-in SDK: exit dialog answered quit");
    world_->quit();
  }
}

// Called for three request codes in window mode; the last name is the fallback, so a further page
// needs its own case here.
void StandInSdk::showPage(Request page) {
  const char* name = page == Request::OpenMoment     ? "forum"
                     : page == Request::OpenMoreGame ? "more games"
                                                     : "privacy terms";
  StandInOverlay::in(*world_).showNotice(fmt::format("The SDK would open its {} page here (placeholder)", name));
}

// Names are matched exactly, and an unknown one is an error rather than false, so a mistyped query
// cannot pass for "not available".
Result<bool> StandInSdk::queryFlag(std::string_view method) {
  if (method == "getIntersFlag") return settings_.inters;
  if (method == "getVideoFlag") return settings_.video;
  if (method == "getBigNativeFlag") return settings_.native;
  if (method == "isSupportExit") return settings_.exit;
  return Result<bool>::fail(fmt::format("stand-in SDK: no yes/no query named '{}'", method));
}

Result<std::string> StandInSdk::queryText(std::string_view method) {
  // Compared letter for letter, so this spelling has to stay equal to what the caller sends.
  if (method == "reqeustChannelValue") return settings_.channel;
  return Result<std::string>::fail(fmt::format("stand-in SDK: no text query named '{}'", method));
}

}  // namespace pc
