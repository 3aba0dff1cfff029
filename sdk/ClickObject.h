#pragma once
// The game's one facade for advertising: it learns the sales channel, keeps a banner up, shows
// interstitials and rewarded videos, unlocks the locked treatment item a watched video was asked
// for, opens the native "big" ad and the more-games page, and answers the back key. Every
// request goes through the bridge (KobReceive).
//
// Its state is process-wide (static). One facade exists for the whole run: it keeps its object
// alive across scene loads, and a second copy destroys itself as soon as it is created.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/KeptSingleton.h"
#include "sdk/ADListener.h"

namespace pc {
class World;
}

namespace game {

class ClickObject : public ADListener {
 public:
  // Sales channels, as the native side reports them (decimal text of these numbers).
  enum class AndroidChannelName : int { Test = 0, XiaoMi = 1005, Oppo = 1007, Vivo = 1008, HuaWei = 1012, ESS = 1238 };

  static pc::KeptSingleton<ClickObject> instance;  // the facade; empty when there is none
  static int unlockID;                             // the item a rewarded video unlocks (LockableItem::kNames)
  static AndroidChannelName ChannelName;

  static void resetForTests();

  // The back key: the SDK's exit dialog where the SDK offers one, otherwise quits the app; in a
  // kiosk (AppHost::kioskMode) the parental gate first, and a passed gate quits. The sound
  // manager and the facade both watch the key; one press asks once a frame.
  static void RequestExit(pc::World& world);

  void GetChannelName();
  void ShowBanner();
  void HideBanner();
  void ShowSplash();
  void OnIntersClick(const std::string& level);  // `level` is not used
  void OnshowVideo();
  void RewardVideo(const std::string& code) override;
  void VideoSuccess();
  bool GetNativeCanShow();
  void ShowNativeAd();
  void ClickNativeAd();
  void HideNativeAd();
  void OpenMoreGame();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  ~ClickObject() override;

 private:
  static const pc::World* exitWorld_;  // where and in which frame the last exit was asked
  static std::uint64_t exitFrame_;
};

}  // namespace game
