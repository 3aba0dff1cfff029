#pragma once
// The one channel between the game and the publisher's native SDK. Requests go out as coded
// integers with a text argument (SendAndroid), a few direct queries return a flag or a text, and
// the SDK's results come back as JSON messages to the object "KobReceive" (operation
// "recieveMessageFromAndroid", delivered between frames) and are routed to the registered
// listeners. The native side is the world's pc::NativeBridge: the SDK on a phone, a stand-in on
// the desktop, a recording fake in tests.
//
// One bridge exists for the whole run: it renames its object "KobReceive" so the native side
// can address it and keeps that object alive across scene loads. A second copy (a scene holding
// the bridge loaded again) destroys itself as soon as it is created.
//
// Requests are fire-and-forget: a failed native call is logged and nothing is retried.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "sdk/ADListener.h"
#include "sdk/GiftListener.h"
#include "sdk/LoginListener.h"
#include "sdk/PayListener.h"
#include "sdk/QueryGameDataListener.h"
#include "sdk/SendAndroid.h"

namespace game {

class KobReceive : public pc::Component {
 public:
  static constexpr std::string_view kObjectName = "KobReceive";

  bool isLogin = false;  // never changed by the bridge
  pc::Handle<ADListener> adListener;
  pc::Handle<LoginListener> loginListener;
  pc::Handle<PayListener> payListener;
  pc::Handle<GiftListener> giftListener;
  // Named like its class, as the native side's sample code knows it; write the class qualified.
  pc::Handle<game::QueryGameDataListener> QueryGameDataListener;

  // The bridge; found by its object name, or made on an object of its own in the current world
  // when no scene holds one yet. Null only when there is no world at all.
  static KobReceive* GetInstance();
  static void resetForTests();

  void initADListener(ADListener* l);
  void initLoginListener(LoginListener* l);
  void initPayListener(PayListener* l);
  void initGiftListener(GiftListener* l);
  void initQueryGameDataListener(game::QueryGameDataListener* l);

  // --- incoming ---
  // A message from the native side; a malformed one is dropped with an error line.
  void recieveMessageFromAndroid(const std::string& data);
  // Routes one message by type to its listener; types outside 0..8 do nothing.
  void Dowork(int Type, const std::string& msg);

  // --- outgoing ---
  void SendMessageToAndroid(int Type, const std::string& msg);
  void Login();
  void Pay(int Price, const std::string& ProductId, const std::string& ProductName, const std::string& ProductDesc);
  void ShowInters();  // only when the SDK has an interstitial ready
  void ShowBanner(const std::string& msg);
  void HideBanner();
  void ShowReward();  // only when the SDK has a rewarded video ready
  void Gift(const std::string& msg);
  void setPropDeliveredComplete(const std::string& orderId);
  void Exit();
  void ShowSplash();
  void queryGameData(const std::string& Url);
  void Openforum();
  void showBigNative();
  void hideBigNative();
  void checkBigNative();
  void OpenMoreGame();
  void openProtocol();

  // --- direct queries (false or empty when the native call fails) ---
  bool getIntersFlag();
  bool getVideoFlag();
  bool getBigNativeFlag();
  bool isSupportExit();
  std::string getChannelName();

  void awake() override;

 private:
  void send(SendAndroid code, const std::string& msg = {});
  bool queryFlag(std::string_view method);

  static pc::Handle<KobReceive> instance_;
};

}  // namespace game
