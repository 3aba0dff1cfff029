#pragma once
// What the desktop stand-in for the publisher SDK shows in the window, clearly marked as a
// placeholder: a banner strip, an interstitial that closes after 2 s or on a tap, a rewarded
// video counting down 3 s that then reports the configured reward (or "0" when closed early), the
// exit dialog (quit or stay), the native big ad and short notices for pages the SDK would open.
//
// All of it is ordinary scene objects under one root that is kept across scene loads and moved
// to the top of the draw order while anything shows, so the normal renderer draws it and the
// pointer reaches it first. Timers run on game time.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace pc {

class SceneObject;
class Text;
class World;

class StandInOverlay : public Component {
 public:
  static constexpr std::string_view kRootName = "StandInSdkOverlay";
  static constexpr double kInterstitialSeconds = 2.0;
  static constexpr double kVideoSeconds = 3.0;
  static constexpr double kNoticeSeconds = 2.0;

  // The world's overlay, built on first use.
  static StandInOverlay& in(World& world);

  void showBanner(bool shown);
  void showInterstitial(std::string_view title);
  // Reports `reward` when the countdown ends, "0" when closed before.
  void showRewardedVideo(std::string reward);
  void showExitDialog();
  void showNativeAd(bool shown);
  void showNotice(std::string_view text);

  // What is showing, for tests and the log.
  bool bannerShown() const;
  bool interstitialShown() const;
  bool videoShown() const;
  bool exitDialogShown() const;
  bool nativeAdShown() const;
  bool noticeShown() const;

  // The controls, by the names tests and scripts tap.
  static constexpr std::string_view kVideoClose = "StandInVideoClose";
  static constexpr std::string_view kExitQuit = "StandInExitQuit";
  static constexpr std::string_view kExitStay = "StandInExitStay";
  static constexpr std::string_view kNativeClose = "StandInNativeClose";

  void update() override;

 private:
  // The placeholders, each hidden until asked for; every one is built once, with the overlay.
  void build();
  void buildBanner();
  void buildInterstitial();
  void buildVideo();
  void buildExitDialog();
  void buildNativeAd();
  void buildNotice();
  void closeInterstitial();
  void finishVideo(bool completed);
  void closeNotice();
  void raise();
  void reveal(const Handle<SceneObject>& panel);

  Handle<SceneObject> banner_, interstitial_, video_, exitDialog_, nativeAd_, notice_;
  Handle<Text> interstitialTitle_, videoCountdown_, noticeText_;
  double interstitialUntil_ = 0, videoUntil_ = 0, noticeUntil_ = 0;
  std::string reward_;
};

}  // namespace pc
