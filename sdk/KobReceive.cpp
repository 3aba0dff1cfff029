/*
 * Carries messages both ways between the game and the native SDK. Incoming text enters at
 * recieveMessageFromAndroid, which parses the envelope and checks the type; Dowork then finds the
 * registered listener and, for purchases and gifts, parses the inner text before calling it.
 * Requests leave through send and SendMessageToAndroid, yes-or-no questions through queryFlag.
 * Failures are logged and not reported to the caller. Listeners must be registered before their
 * messages arrive, as a message without one is dropped and not kept.
 */
#include "sdk/KobReceive.h"

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "sdk/AndroidMessage.h"
#include "sdk/FromAndroid.h"

namespace game {

pc::KeptSingleton<KobReceive> KobReceive::instance_;

namespace {

const char* eventName(FromAndroid type) {
  // There is no default case, so compilers that warn about unhandled enumerators can point out a
  // type added without a name.
  switch (type) {
    case FromAndroid::InitSDKSuccessful: return "InitSDKSuccessful";
    case FromAndroid::InitSDKFail: return "InitSDKFail";
    case FromAndroid::LoginSuccess: return "LoginSuccess";
    case FromAndroid::LoginFail: return "LoginFail";
    case FromAndroid::Exit: return "Exit";
    case FromAndroid::PayResult: return "PayResult";
    case FromAndroid::onRedeemResult: return "onRedeemResult";
    case FromAndroid::onResult: return "onResult";
    case FromAndroid::onResourceResult: return "onResourceResult";
  }
  return "?";
}

// Returns void so that Dowork can log and leave in one statement, return dropped(...).
void dropped(int type, std::string_view why) {
  pc::Log::error("KobReceive: message of type " + std::to_string(type) + " dropped: " + std::string(why));
}

}  // namespace

KobReceive* KobReceive::GetInstance() {
  if (KobReceive* k = instance_.get()) return k;
  pc::World* world = pc::World::current();
  if (!world) {
    pc::Log::error("KobReceive: there is no world to find or make the bridge in");
    return nullptr;
  }
  // The search goes by object name, not by type. An object of that name without the component does
  // not count, and a new bridge is made below.
  if (pc::SceneObject* o = world->find(kObjectName))
    if (auto h = o->component<KobReceive>()) {
      // Held from now on, so later calls return at the top even if this object's awake has not run
      // yet.
      instance_.adopt(*h.get());
      return h.get();
    }
  // No scene holds a bridge yet: make one. Registered here as well as in awake, because awake
  // waits while a scene load holds the lifecycle.
  pc::SceneObject* o = world->createObject(std::string(kObjectName));
  KobReceive* made = o->addComponent<KobReceive>();
  instance_.adopt(*made);
  return made;
}

void KobReceive::resetForTests() { instance_.reset(); }

void KobReceive::awake() {
  // A refused second bridge leaves before the renaming, so it does not take the name that
  // GetInstance searches for.
  if (!instance_.claim(*this, "KobReceive: a second bridge")) return;
  object().setName(std::string(kObjectName));
}

// --- listeners ---

void KobReceive::initADListener(ADListener* l) { adListener = l ? l->handle<ADListener>() : pc::Handle<ADListener>(); }
// As for the other kinds, null clears the slot and a new listener replaces the old one. A handle
// is kept instead of the pointer, so Dowork asks it for the object at each message and must expect
// null.
void KobReceive::initLoginListener(LoginListener* l) {
  loginListener = l ? l->handle<LoginListener>() : pc::Handle<LoginListener>();
}
void KobReceive::initPayListener(PayListener* l) {
  payListener = l ? l->handle<PayListener>() : pc::Handle<PayListener>();
}
void KobReceive::initGiftListener(GiftListener* l) {
  giftListener = l ? l->handle<GiftListener>() : pc::Handle<GiftListener>();
}
// The type is written with its namespace because the member QueryGameDataListener hides it inside
// the class.
void KobReceive::initQueryGameDataListener(game::QueryGameDataListener* l) {
  QueryGameDataListener = l ? l->handle<game::QueryGameDataListener>() : pc::Handle<game::QueryGameDataListener>();
}

// --- incoming ---

void KobReceive::recieveMessageFromAndroid(const std::string& data) {
  auto message = AndroidMessage::parse(data);
  // Text that does not parse has no type to name, so it is logged here and not through dropped.
  if (!message.ok()) {
    pc::Log::error("KobReceive: message from the native side dropped: " + message.error());
    return;
  }
  const int type = message.value().type;
  // The parser lets any int through; the range is checked here, where an unknown type can still be
  // logged by number.
  if (type < kFromAndroidFirst || type > kFromAndroidLast) {
    dropped(type, "no such message type");
    return;
  }
  Dowork(type, message.value().msg);
}

void KobReceive::Dowork(int Type, const std::string& msg) {
  // Checked again, silently, so the cast below stays within the known range whoever calls.
  if (Type < kFromAndroidFirst || Type > kFromAndroidLast) return;
  const auto type = static_cast<FromAndroid>(Type);
  switch (type) {
    case FromAndroid::InitSDKSuccessful:
    case FromAndroid::InitSDKFail:
    case FromAndroid::LoginSuccess:
    // These four share one listener and carry no data: msg is not looked at.
    case FromAndroid::LoginFail: {
      pc::Log::info(std::string("KobReceive: ") + eventName(type));
      LoginListener* l = loginListener.get();
      if (!l) return dropped(Type, "no login listener is registered");
      if (type == FromAndroid::InitSDKSuccessful)
        l->InitSDKSuccessful();
      else if (type == FromAndroid::InitSDKFail)
        l->InitSDKFail();
      else if (type == FromAndroid::LoginSuccess)
        l->LoginSuccess();
      else
        l->LoginFail();
      return;
    }
    // A known type with nothing to do, so it is not logged as dropped.
    case FromAndroid::Exit: return;
    case FromAndroid::PayResult: {
      PayListener* l = payListener.get();
      // The listener is sought before the text is parsed, so with none registered even a malformed
      // result is logged as lacking a listener.
      if (!l) return dropped(Type, "no pay listener is registered");
      // msg is a JSON text inside the JSON message: {"payResult": "0", "productId": "a",
      // "orderId": "b"} leads to PayResult(0, "a", "b").
      auto r = AndroidMessage::parsePayResult(msg);
      if (!r.ok()) return dropped(Type, "its purchase result is malformed: " + r.error());
      // The code is passed on unjudged, and delivery is not confirmed here; that takes a separate
      // call of setPropDeliveredComplete.
      l->PayResult(r.value().payResult, r.value().productId, r.value().orderId);
      return;
    }
    case FromAndroid::onRedeemResult: {
      GiftListener* l = giftListener.get();
      if (!l) return dropped(Type, "no gift listener is registered");
      auto r = AndroidMessage::parseRedeem(msg);
      if (!r.ok()) return dropped(Type, "its redeem result is malformed: " + r.error());
      // The last argument is the msg field of the inner object, not the msg this method was given.
      l->onRedeemResult(r.value().propNumber, r.value().propType, r.value().msg);
      return;
    }
    case FromAndroid::onResult: {
      ADListener* l = adListener.get();
      if (!l) return dropped(Type, "no ad listener is registered");
      // Passed on unparsed. ClickObject compares it with "1" exactly, so "01" would unlock
      // nothing.
      l->RewardVideo(msg);
      return;
    }
    case FromAndroid::onResourceResult: {
      game::QueryGameDataListener* l = QueryGameDataListener.get();
      if (!l) return dropped(Type, "no game-data listener is registered");
      l->onResourceResult(msg);
      return;
    }
  }
}

// --- outgoing ---

void KobReceive::SendMessageToAndroid(int Type, const std::string& msg) {
  // Only a failure to make the request shows here; what became of a video or purchase comes back
  // later as a message to Dowork.
  if (pc::Status s = world().native().request(Type, msg); !s.ok())
    pc::Log::error("KobReceive: request " + std::to_string(Type) + " to the native side failed: " + s.error());
}

// The enumerator's value is the number sent, so renumbering SendAndroid changes what the native
// side receives.
void KobReceive::send(SendAndroid code, const std::string& msg) { SendMessageToAndroid(static_cast<int>(code), msg); }

void KobReceive::Login() {
  send(SendAndroid::Login);
  pc::Log::info("KobReceive: login requested");
}

void KobReceive::Pay(int Price, const std::string& ProductId, const std::string& ProductName,
                     const std::string& ProductDesc) {
  // Built as a JSON object so that quotes in a name or description are escaped by dump; Price goes
  // as a number, the rest as text.
  pc::Json order = pc::Json::object();
  order.set("Price", Price);
  order.set("ProductId", ProductId);
  order.set("ProductName", ProductName);
  order.set("ProductDesc", ProductDesc);
  send(SendAndroid::Pay, order.dump());
}

void KobReceive::ShowInters() {
  if (getIntersFlag()) send(SendAndroid::ShowInterVideo);
}
void KobReceive::ShowBanner(const std::string& msg) { send(SendAndroid::BannerAD, msg); }
void KobReceive::HideBanner() { send(SendAndroid::HideBanner); }
void KobReceive::ShowReward() {
  // When no video is available nothing is sent and no result follows, so a caller must not count
  // on RewardVideo being called.
  if (getVideoFlag()) send(SendAndroid::ShowRewardedVideo);
}
void KobReceive::Gift(const std::string& msg) { send(SendAndroid::Gift, msg); }
void KobReceive::setPropDeliveredComplete(const std::string& orderId) { send(SendAndroid::payOK, orderId); }
void KobReceive::Exit() { send(SendAndroid::Exit); }
void KobReceive::ShowSplash() { send(SendAndroid::ShowSplash); }
void KobReceive::queryGameData(const std::string& Url) { send(SendAndroid::queryGameData, Url); }
void KobReceive::Openforum() { send(SendAndroid::OpenMoment); }
// Sent without asking getBigNativeFlag, unlike ShowInters and ShowReward with their flags;
// ClickObject asks it before showing or opening the ad.
void KobReceive::showBigNative() { send(SendAndroid::showBigNative); }
void KobReceive::hideBigNative() { send(SendAndroid::hideBigNative); }
void KobReceive::checkBigNative() { send(SendAndroid::checkBigNative); }
void KobReceive::OpenMoreGame() { send(SendAndroid::OpenMoreGame); }
void KobReceive::openProtocol() { send(SendAndroid::openProtocol); }

// --- queries ---

bool KobReceive::queryFlag(std::string_view method) {
  auto r = world().native().queryFlag(method);
  if (!r.ok()) {
    pc::Log::error("KobReceive: query " + std::string(method) + " to the native side failed: " + r.error());
    // A failed query means no: no ad is requested, the lockable choices start unlocked, and the
    // back key quits the app directly.
    return false;
  }
  return r.value();
}

// Nothing is cached: each call asks the native side anew, so two calls in a row may differ.
bool KobReceive::getIntersFlag() { return queryFlag("getIntersFlag"); }
bool KobReceive::getVideoFlag() { return queryFlag("getVideoFlag"); }
bool KobReceive::getBigNativeFlag() { return queryFlag("getBigNativeFlag"); }
bool KobReceive::isSupportExit() { return queryFlag("isSupportExit"); }

std::string KobReceive::getChannelName() {
  // The native side must know the query by this exact text, so it cannot be changed here alone.
  auto r = world().native().queryText("reqeustChannelValue");
  if (!r.ok()) {
    pc::Log::error("KobReceive: query reqeustChannelValue to the native side failed: " + r.error());
    // Empty text matches no channel code, so ClickObject falls back to Test.
    return {};
  }
  return r.value();
}

// The receiving operation takes its name from the wire protocol's constant, which both sides of
// the bridge share. Pay, with its four values, is not listed and is called from C++ only.
PC_REGISTER_TYPE(KobReceive, [](pc::TypeBuilder<KobReceive>& t) {
  t.field("isLogin", &KobReceive::isLogin)
      .field("adListener", &KobReceive::adListener)
      .field("loginListener", &KobReceive::loginListener)
      .field("payListener", &KobReceive::payListener)
      .field("giftListener", &KobReceive::giftListener)
      .field("QueryGameDataListener", &KobReceive::QueryGameDataListener)
      .op(std::string(pc::wire::kReceiveOperation), &KobReceive::recieveMessageFromAndroid)
      .op("Login", &KobReceive::Login)
      .op("ShowInters", &KobReceive::ShowInters)
      .op("ShowBanner", &KobReceive::ShowBanner)
      .op("HideBanner", &KobReceive::HideBanner)
      .op("ShowReward", &KobReceive::ShowReward)
      .op("Gift", &KobReceive::Gift)
      .op("setPropDeliveredComplete", &KobReceive::setPropDeliveredComplete)
      .op("Exit", &KobReceive::Exit)
      .op("ShowSplash", &KobReceive::ShowSplash)
      .op("queryGameData", &KobReceive::queryGameData)
      .op("Openforum", &KobReceive::Openforum)
      .op("showBigNative", &KobReceive::showBigNative)
      .op("hideBigNative", &KobReceive::hideBigNative)
      .op("checkBigNative", &KobReceive::checkBigNative)
      .op("OpenMoreGame", &KobReceive::OpenMoreGame)
      .op("openProtocol", &KobReceive::openProtocol);
});
PC_REGISTER_STATICS(KobReceive);

}  // namespace game
