#pragma once
// The desktop's stand-in for the publisher's native SDK, on the native side of the bridge: it
// answers the direct queries from its settings and reacts to the coded requests the game sends.
//
// Headless it answers at once: a rewarded video (ShowRewardedVideo) reports the `reward` setting
// as the incoming onResult message {"type":7,"msg":REWARD}; the exit dialog (Exit, only offered when `exit`
// is 1) answers "quit"; interstitials, banners and the native ad have nothing to show. In the
// window it shows each of them as a placeholder (StandInOverlay), and the answers come from the
// child's taps and the timers there.
#include <string>
#include <string_view>

#include "platform/host/NativeBridge.h"
#include "platform/host/WireProtocol.h"
#include "platform/shell/StandInSettings.h"

namespace pc {

class World;

class StandInSdk final : public NativeBridge {
 public:
  enum class Mode { Headless, Window };

  StandInSdk(StandInSettings settings, Mode mode) : settings_(std::move(settings)), mode_(mode) {}

  // The world that answers are posted to; the bridge is handed to the world at construction,
  // so this comes right after. Requests before it are refused.
  void attach(World& world) { world_ = &world; }

  Status request(int code, std::string_view arg) override;
  Result<bool> queryFlag(std::string_view method) override;
  Result<std::string> queryText(std::string_view method) override;

  const StandInSettings& settings() const { return settings_; }
  bool bannerShown() const { return banner_; }
  bool nativeAdShown() const { return nativeAd_; }

  // The incoming message a rewarded video ends with.
  static std::string rewardMessage(std::string_view result);

 private:
  // The exit dialog (headless: answered "quit" at once), and a page the SDK would open.
  void exitRequested(bool window);
  void showPage(wire::Request page);

  StandInSettings settings_;
  Mode mode_;
  World* world_ = nullptr;
  bool banner_ = false;
  bool nativeAd_ = false;
};

}  // namespace pc
