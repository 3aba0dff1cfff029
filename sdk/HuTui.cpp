/*
 * Lays out the panel's buttons by sales channel and swaps the banner for the native ad and back.
 * start refreshes the channel and sets three buttons from it; onEnable chooses between native ad
 * and banner, and Hide returns to the banner. onEnable reads the channel without refreshing it, so
 * it relies on the value ClickObject already holds.
 */
#include "sdk/HuTui.h"

#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "sdk/ClickObject.h"
#include "sdk/KobReceive.h"

namespace game {

HuTui* HuTui::instance = nullptr;

namespace {

using Channel = ClickObject::AndroidChannelName;

void show(const pc::Handle<pc::SceneObject>& o, bool visible) {
  // A handle that yields no object is passed over.
  if (pc::SceneObject* obj = o.get()) obj->setActive(visible);
}

bool nativeAdChannel() {
  return ClickObject::ChannelName == Channel::Oppo || ClickObject::ChannelName == Channel::XiaoMi;
}

ClickObject* facade(const char* what) {
  if (!ClickObject::instance) pc::Log::error(std::string("HuTui: ") + what + ": there is no ClickObject");
  return ClickObject::instance.get();
}

}  // namespace

void HuTui::awake() { instance = this; }

void HuTui::start() {
  // Without a facade the layout still runs on the channel last stored; with Test, only the contact
  // button of the three shows.
  if (ClickObject* ads = facade("channel layout")) ads->GetChannelName();
  const bool oppo = ClickObject::ChannelName == Channel::Oppo;
  show(OppoGameBtn, oppo);
  show(YinSi, oppo);
  show(LianXi, ClickObject::ChannelName != Channel::XiaoMi);
}

void HuTui::onEnable() {
  ClickObject* ads = facade("showing the panel");
  if (!ads) return;
  // The channel is tested first, so other channels make no native query.
  if (nativeAdChannel() && ads->GetNativeCanShow()) {
    show(VideoBtn, true);
    ads->HideBanner();
    ads->ShowNativeAd();
    return;
  }
  show(VideoBtn, false);
  ads->ShowBanner();
}

void HuTui::Hide() {
  // On other channels onEnable left the banner up and showed no native ad, so there is nothing to
  // undo.
  if (!nativeAdChannel()) return;
  show(VideoBtn, false);
  if (ClickObject* ads = facade("hiding the panel")) {
    ads->HideNativeAd();
    ads->ShowBanner();
  }
}

void HuTui::openProtocol() {
  if (KobReceive* k = KobReceive::GetInstance()) k->openProtocol();
}

void HuTui::ClickNativeAd() {
  // Hidden before the facade is looked up, so the button goes even when no ad can be opened.
  show(VideoBtn, false);
  if (ClickObject* ads = facade("opening the native ad")) ads->ClickNativeAd();
}

void HuTui::MoreGame() {
  if (ClickObject* ads = facade("opening more games")) ads->OpenMoreGame();
}

void HuTui::onDestroy() {
  // If a new panel woke before the old one is destroyed, the pointer is already the new panel's
  // and must stay.
  if (instance == this) instance = nullptr;
}

HuTui::~HuTui() {
  if (instance == this) instance = nullptr;
}

PC_REGISTER_TYPE(HuTui, [](pc::TypeBuilder<HuTui>& t) {
  t.field("OppoGameBtn", &HuTui::OppoGameBtn)
      .field("LianXi", &HuTui::LianXi)
      .field("VideoBtn", &HuTui::VideoBtn)
      .field("YinSi", &HuTui::YinSi)
      .op("Hide", &HuTui::Hide)
      .op("openProtocol", &HuTui::openProtocol)
      .op("ClickNativeAd", &HuTui::ClickNativeAd)
      .op("MoreGame", &HuTui::MoreGame);
});
PC_REGISTER_STATICS(HuTui);

}  // namespace game
