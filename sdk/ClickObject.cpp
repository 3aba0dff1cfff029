/*
 * Forwards ad requests and the back key to the bridge, which is looked up afresh for each call, so
 * no pointer to it is kept here. A rewarded unlock runs in two halves joined by unlockID: a locked
 * item writes its index and calls OnshowVideo, and the result later arrives in RewardVideo, which
 * finds the item by that index and clears its lock. Since the index is one static value, a later
 * request replaces an earlier one. awake claims the singleton slot and reads the channel; start
 * registers for results and puts the banner up.
 */
#include "sdk/ClickObject.h"

#include "app/ParentalGate.h"
#include "platform/base/Log.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sdk/KobReceive.h"
#include "sdk/LockableItem.h"

namespace game {

pc::KeptSingleton<ClickObject> ClickObject::instance;
int ClickObject::unlockID = 0;
ClickObject::AndroidChannelName ClickObject::ChannelName = ClickObject::AndroidChannelName::Test;
// Only compared with the address of the current world, never dereferenced, so it may outlive the
// world it names.
const pc::World* ClickObject::exitWorld_ = nullptr;
std::uint64_t ClickObject::exitFrame_ = 0;

namespace {

// Runs `f` with the bridge; without one (no world at all) the request is dropped, already logged.
template <class F>
void withBridge(F&& f) {
  // f runs before this returns or not at all, so callers may capture locals by reference, and must
  // preset the value they want when there is no bridge.
  if (KobReceive* k = KobReceive::GetInstance()) f(*k);
}

}  // namespace

// Every static goes back to its starting value; a new one needs a line here too. Clearing
// exitWorld_ matters because a later world could sit at the same address with the same frame
// number, and its first exit request would be swallowed.
void ClickObject::resetForTests() {
  instance.reset();
  unlockID = 0;
  ChannelName = AndroidChannelName::Test;
  exitWorld_ = nullptr;
  exitFrame_ = 0;
}

void ClickObject::RequestExit(pc::World& world) {
  // World and frame must both match for a request to count as a repeat: a second call in frame 120
  // of the same world returns here, one in frame 121 goes through.
  if (exitWorld_ == &world && exitFrame_ == world.frame()) return;
  exitWorld_ = &world;
  exitFrame_ = world.frame();
  pc::Log::info("KOBSDK EXIT");
  if (world.host().kioskMode()) {
    // A kiosk quits only for a grown-up; a child's Escape or close just opens the gate.
    if (ParentalGate::Open(world)) return;
    ParentalGate::Ask(world, [&world] {
      pc::Log::info("KOBSDK kiosk: a grown-up quits");
      world.quit();
    });
    // Leaving here keeps a kiosk away from the SDK's own exit below; quitting waits for the gate's
    // callback.
    return;
  }
  KobReceive* k = KobReceive::GetInstance();
  // With no bridge, or an SDK without an exit of its own, the else branch quits directly, so the
  // key still has an effect.
  if (k && k->isSupportExit()) {
    pc::Log::info("KOBSDK Exit");
    k->Exit();
  } else {
    pc::Log::info("KOBSDK Application Quit");
    world.quit();
  }
}

void ClickObject::GetChannelName() {
  std::string text;
  withBridge([&](KobReceive& k) { text = k.getChannelName(); });
  // The match is on the exact text: "1007" gives Oppo, while an unlisted number or the empty text
  // left by a missing bridge or a failed query gives Test.
  if (text == "1005")
    ChannelName = AndroidChannelName::XiaoMi;
  else if (text == "1007")
    ChannelName = AndroidChannelName::Oppo;
  else if (text == "1008")
    ChannelName = AndroidChannelName::Vivo;
  else if (text == "1012")
    ChannelName = AndroidChannelName::HuaWei;
  else if (text == "1238")
    ChannelName = AndroidChannelName::ESS;
  else
    ChannelName = AndroidChannelName::Test;
}

void ClickObject::ShowBanner() {
  withBridge([](KobReceive& k) { k.ShowBanner("0"); });
}
void ClickObject::HideBanner() {
  withBridge([](KobReceive& k) { k.HideBanner(); });
}
void ClickObject::ShowSplash() {
  withBridge([](KobReceive& k) { k.ShowSplash(); });
}

void ClickObject::OnIntersClick(const std::string&) {
  pc::Log::info("ShowInters");
  withBridge([](KobReceive& k) {
    if (k.getIntersFlag()) k.ShowInters();
  });
}

void ClickObject::OnshowVideo() {
  withBridge([](KobReceive& k) {
    if (k.getVideoFlag()) k.ShowReward();
  });
}

// Any code other than "1" changes nothing, so the item stays locked.
void ClickObject::RewardVideo(const std::string& code) {
  if (code == "1") VideoSuccess();
}

void ClickObject::VideoSuccess() {
  // Guards the array access: 6 gives "Thermometer6", while -1 or 13 is outside the 13 names and
  // returns.
  if (unlockID < 0 || unlockID >= static_cast<int>(LockableItem::kNames.size())) return;
  const std::string_view name = LockableItem::kNames[static_cast<std::size_t>(unlockID)];
  // The search runs when the result arrives, not when the video was asked for, so if the scene has
  // changed meanwhile the item may be missing, which is logged.
  pc::SceneObject* item = LockableItem::Find(world(), name);
  if (!item) {
    pc::Guard(*this).missingObject(name);
    return;
  }
  LockableItem::SetLocked(*item, false);
}

bool ClickObject::GetNativeCanShow() {
  bool can = false;
  withBridge([&](KobReceive& k) { can = k.getBigNativeFlag(); });
  return can;
}

void ClickObject::ShowNativeAd() {
  withBridge([](KobReceive& k) {
    if (k.getBigNativeFlag()) k.showBigNative();
  });
}

void ClickObject::ClickNativeAd() {
  withBridge([](KobReceive& k) {
    if (k.getBigNativeFlag()) k.checkBigNative();
  });
}

void ClickObject::HideNativeAd() {
  withBridge([](KobReceive& k) { k.hideBigNative(); });
}

void ClickObject::OpenMoreGame() {
  withBridge([](KobReceive& k) { k.OpenMoreGame(); });
}

void ClickObject::awake() {
  // A refused claim ends awake before the channel is read, so a second copy leaves ChannelName
  // alone.
  if (!instance.claim(*this, "ClickObject: a second facade")) return;
  GetChannelName();
}

void ClickObject::start() {
  withBridge([this](KobReceive& k) { k.initADListener(this); });
  ShowBanner();
}

void ClickObject::update() {
  if (world().input().backDownThisFrame()) RequestExit(world());
}

void ClickObject::onDestroy() { instance.release(*this); }

// Releases again after onDestroy, so the slot is also given up when the object is deleted without
// that call; release must therefore tolerate being called twice.
ClickObject::~ClickObject() { instance.release(*this); }

// The op names are separate strings, so renaming a method in C++ does not rename its op.
// GetNativeCanShow has no op here.
PC_REGISTER_TYPE(ClickObject, [](pc::TypeBuilder<ClickObject>& t) {
  t.base<ADListener>()
      .op("GetChannelName", &ClickObject::GetChannelName)
      .op("ShowBanner", &ClickObject::ShowBanner)
      .op("HideBanner", &ClickObject::HideBanner)
      .op("ShowSplash", &ClickObject::ShowSplash)
      .op("OnIntersClick", &ClickObject::OnIntersClick)
      .op("OnshowVideo", &ClickObject::OnshowVideo)
      .op("RewardVideo", &ClickObject::RewardVideo)
      .op("VideoSuccess", &ClickObject::VideoSuccess)
      .op("ShowNativeAd", &ClickObject::ShowNativeAd)
      .op("ClickNativeAd", &ClickObject::ClickNativeAd)
      .op("HideNativeAd", &ClickObject::HideNativeAd)
      .op("OpenMoreGame", &ClickObject::OpenMoreGame);
});
PC_REGISTER_STATICS(ClickObject);

}  // namespace game
