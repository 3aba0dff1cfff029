/*
 * Runs a KobReceive bridge in a headless world and checks both directions of its traffic with the
 * native side. On the way in, deliver posts a JSON text and runs a frame, and the bridge turns
 * type and msg into one listener call or drops the message with an error line. On the way out, a
 * method call is compared with the code and text the world recorded. The listeners share one list,
 * gCalls, which the fixture empties before a test starts. The last tests cover how a single bridge
 * lives on across scene loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sdk/KobReceive.h"
#include "sdk/SdkFixture.h"

namespace game {
namespace {

using namespace sdktest;

// What the listeners were told, one line per call.
std::vector<std::string> gCalls;

// The listeners are components, so a test can take one away from the bridge by destroying its
// scene object, without telling the bridge.
class TestLogin : public LoginListener {
 public:
  void InitSDKSuccessful() override { gCalls.push_back("InitSDKSuccessful"); }
  void InitSDKFail() override { gCalls.push_back("InitSDKFail"); }
  void LoginSuccess() override { gCalls.push_back("LoginSuccess"); }
  void LoginFail() override { gCalls.push_back("LoginFail"); }
};
class TestAd : public ADListener {
 public:
  void RewardVideo(const std::string& code) override { gCalls.push_back("RewardVideo(" + code + ")"); }
};
class TestPay : public PayListener {
 public:
  // Values are joined without quotes, so an empty product id shows as two commas in a row:
  // PayResult(-2,,o).
  void PayResult(int code, const std::string& productId, const std::string& orderId) override {
    gCalls.push_back("PayResult(" + std::to_string(code) + "," + productId + "," + orderId + ")");
  }
};
class TestGift : public GiftListener {
 public:
  void onRedeemResult(int propNumber, const std::string& propType, const std::string& msg) override {
    gCalls.push_back("onRedeemResult(" + std::to_string(propNumber) + "," + propType + "," + msg + ")");
  }
};
class TestQuery : public QueryGameDataListener {
 public:
  // The text is recorded as it arrives, so the space in {"level": 2} has to survive the trip
  // through the bridge.
  void onResourceResult(const std::string& msg) override { gCalls.push_back("onResourceResult(" + msg + ")"); }
};

class KobReceiveTest : public SdkTest {
 protected:
  // gtest builds a new fixture for each test, but gCalls is global: without this a test would see
  // the calls of the one before.
  KobReceiveTest() { gCalls.clear(); }

  // The bridge on an object of another name (it renames it) and every kind of listener.
  KobReceive& bridgeWithListeners() {
    // deliver addresses "KobReceive", so no message would arrive here unless the bridge had
    // renamed its object.
    load("Bridge", scene({object("Native", {"KobReceive"})}));
    t().frames(1);
    KobReceive* k = KobReceive::GetInstance();
    EXPECT_NE(k, nullptr);
    pc::SceneObject* listeners = t()->createObject("Listeners");
    // Without this the listeners would go with their scene at the next load; the lifetime test
    // loads two more scenes and still expects a RewardVideo call.
    t()->keepAcrossLoads(*listeners);
    k->initLoginListener(listeners->addComponent<TestLogin>());
    k->initADListener(listeners->addComponent<TestAd>());
    k->initPayListener(listeners->addComponent<TestPay>());
    k->initGiftListener(listeners->addComponent<TestGift>());
    k->initQueryGameDataListener(listeners->addComponent<TestQuery>());
    return *k;
  }

  // Posts by object name and method name, which must match the bridge's exactly, "recieve"
  // included. The frame gives the message its turn, so callers can check gCalls and the log right
  // after.
  void deliver(const std::string& data) {
    t()->postNativeMessage("KobReceive", "recieveMessageFromAndroid", data);
    t().frames(1);
  }
};

// --- incoming ---

TEST_F(KobReceiveTest, MessagesReachTheirListenerWithTheTypeAsNumberOrText) {
  // Types 0 to 3 call a method without arguments, so the "x" sent with type 2 goes nowhere. Types
  // 5 and 6 hold a second JSON object as text inside msg, hence the escaped quotes; payResult may
  // be a number or a text of digits. Types 7 and 8 pass msg on as it is.
  struct Case {
    std::string data;
    std::string call;
  };
  // For the limits: 15 arrays inside the outer object make 16 levels, and 65000 letters with the
  // 19 characters around them make 65019, against 65536.
  const std::vector<Case> cases = {
      {R"({"type":7,"msg":"1"})", "RewardVideo(1)"},
      {R"({"type":"7","msg":"1"})", "RewardVideo(1)"},
      {R"({"type":7,"msg":"skipped"})", "RewardVideo(skipped)"},
      {R"({"type":0,"msg":""})", "InitSDKSuccessful"},
      {R"({"type":"1","msg":""})", "InitSDKFail"},
      {R"({"type":2,"msg":"x"})", "LoginSuccess"},
      {R"({"msg":"","type":3})", "LoginFail"},
      {R"({"type":5,"msg":"{\"payResult\":\"0\",\"productId\":\"gem\",\"orderId\":\"o-9\"}"})", "PayResult(0,gem,o-9)"},
      {R"({"type":"5","msg":"{\"payResult\":-2,\"productId\":\"\",\"orderId\":\"o\"}"})", "PayResult(-2,,o)"},
      {R"({"type":6,"msg":"{\"propNumber\":3,\"propType\":\"coin\",\"msg\":\"ok\"}"})", "onRedeemResult(3,coin,ok)"},
      {R"({"type":8,"msg":"{\"level\": 2}"})", "onResourceResult({\"level\": 2})"},
      // At the limits: 16 levels of nesting, and just under 64 KiB.
      {R"({"type":7,"msg":"1","x":)" + std::string(15, '[') + std::string(15, ']') + "}", "RewardVideo(1)"},
      {R"({"type":7,"msg":")" + std::string(65000, 'a') + R"("})", "RewardVideo(" + std::string(65000, 'a') + ")"},
  };
  bridgeWithListeners();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // Emptying both records first lets the comparison below prove exactly one call per message,
    // and keeps an earlier case's error from failing this one.
    gCalls.clear();
    t().clearLog();
    deliver(c.data);
    EXPECT_EQ(gCalls, std::vector<std::string>{c.call});
    EXPECT_FALSE(t().hasLog("", pc::LogLevel::Error));
  }
}

TEST_F(KobReceiveTest, SignInEventsAreLoggedByName) {
  bridgeWithListeners();
  deliver(R"({"type":2,"msg":""})");
  EXPECT_TRUE(t().hasLog("KobReceive: LoginSuccess", pc::LogLevel::Info));
}

TEST_F(KobReceiveTest, ExitAndUnknownTypesReachNoListener) {
  bridgeWithListeners();
  // Every kind of listener is registered, so the silence is due to the type and not to a missing
  // listener.
  for (const char* data : {R"({"type":4,"msg":""})", R"({"type":9,"msg":"1"})", R"({"type":-1,"msg":"1"})"}) {
    SCOPED_TRACE(data);
    deliver(data);
    EXPECT_TRUE(gCalls.empty());
  }
  // Dowork takes the type and text directly, without JSON around them, so it has to ignore these
  // numbers by itself. Nor may an exit message be answered with a request.
  KobReceive::GetInstance()->Dowork(9, "1");
  KobReceive::GetInstance()->Dowork(4, "1");
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(requests().empty());
}

TEST_F(KobReceiveTest, BadMessagesAreDroppedWithAnErrorLineAndChangeNothing) {
  struct Case {
    std::string label;
    std::string data;
    std::string error;  // part of the error line
  };
  const std::string nestedTooDeep = R"({"type":7,"msg":"1","x":)" + std::string(16, '[') + std::string(16, ']') + "}";
  // The number 4294967303 is 4294967296 + 7, so cutting it to 32 bits would give a valid type 7
  // and a false reward. 7.0 is refused too, though it equals 7. The NUL cases add the byte with +
  // '\0', because a string built from a literal stops at its first NUL. The deep case has 16
  // arrays inside the object, 17 levels, one past the limit.
  std::vector<Case> cases = {
      {"not JSON", "type=7", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"not an object", R"([7,"1"])", "expected a JSON object"},
      {"no type", R"({"msg":"1"})", "'type' is missing"},
      {"no msg", R"({"type":7})", "'msg' is missing"},
      {"msg not a text", R"({"type":7,"msg":1})", "'msg' must be a text"},
      {"type a word", R"({"type":"seven","msg":"1"})", "'type' is not a decimal whole number"},
      {"type with a space", R"({"type":" 7","msg":"1"})", "'type' is not a decimal whole number"},
      {"type a fraction", R"({"type":7.5,"msg":"1"})", "'type' is not a whole number"},
      {"type 7.0", R"({"type":7.0,"msg":"1"})", "'type' is not a whole number"},
      {"type past int (wraps to 7)", R"({"type":4294967303,"msg":"1"})",
       "'type' is not a whole number in the int range"},
      {"type text past int", R"({"type":"4294967303","msg":"1"})", "'type' is not a decimal whole number"},
      {"type a bool", R"({"type":true,"msg":"1"})", "'type' must be a number or a text of digits"},
      {"type out of range", R"({"type":9,"msg":"1"})", "no such message type"},
      {"over 64 KiB", R"({"type":7,"msg":")" + std::string(70000, 'a') + R"("})", "not valid JSON"},
      {"nested too deep", nestedTooDeep, "not valid JSON"},
      {"NUL byte", std::string(R"({"type":7,"msg":"1"})") + '\0', "not valid JSON"},
      {"NUL inside", std::string(R"({"type":7,"msg":"1)") + '\0' + R"("})", "not valid JSON"},
      {"purchase not JSON", R"({"type":5,"msg":"oops"})", "purchase result is malformed"},
      {"payResult past int",
       R"({"type":5,"msg":"{\"payResult\":\"99999999999\",\"productId\":\"a\",\"orderId\":\"b\"}"})",
       "'payResult' is not a decimal whole number"},
      {"payResult missing", R"({"type":5,"msg":"{\"productId\":\"a\",\"orderId\":\"b\"}"})", "'payResult' is missing"},
      {"productId a number", R"({"type":5,"msg":"{\"payResult\":0,\"productId\":1,\"orderId\":\"b\"}"})",
       "'productId' must be a text"},
      {"propNumber past int", R"({"type":6,"msg":"{\"propNumber\":3000000000,\"propType\":\"a\",\"msg\":\"b\"}"})",
       "'propNumber' is not a whole number in the int range"},
      {"propNumber as text", R"({"type":6,"msg":"{\"propNumber\":\"3\",\"propType\":\"a\",\"msg\":\"b\"}"})",
       "'propNumber' must be a number"},
      {"propNumber a fraction", R"({"type":6,"msg":"{\"propNumber\":2.5,\"propType\":\"a\",\"msg\":\"b\"}"})",
       "'propNumber' is not a whole number"},
      {"redeem without msg", R"({"type":6,"msg":"{\"propNumber\":2,\"propType\":\"a\"}"})", "'msg' is missing"},
  };
  KobReceive& k = bridgeWithListeners();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    t().clearLog();
    deliver(c.data);
    // gCalls is not emptied between cases: one call caused by a bad message would stay in the list
    // and fail the checks from there on.
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(t().hasLog("dropped", pc::LogLevel::Error));
    EXPECT_TRUE(t().hasLog(c.error, pc::LogLevel::Error));
  }
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(KobReceive::GetInstance(), &k);
  deliver(R"({"type":7,"msg":"1"})");
  EXPECT_EQ(gCalls, std::vector<std::string>{"RewardVideo(1)"}) << "the bridge still works";
}

TEST_F(KobReceiveTest, MessageForAnUnregisteredOrDestroyedListenerIsDroppedWithAnErrorLine) {
  load("Bridge", scene({object("KobReceive", {"KobReceive"})}));
  t().frames(1);
  struct Case {
    std::string data;
    std::string error;
  };
  // Nothing is registered yet. The empty objects for types 5 and 6 also lack payResult and
  // propNumber, but the expected line names the missing listener.
  for (const Case& c : std::vector<Case>{
           {R"({"type":0,"msg":""})", "no login listener"},
           {R"({"type":5,"msg":"{}"})", "no pay listener"},
           {R"({"type":6,"msg":"{}"})", "no gift listener"},
           {R"({"type":7,"msg":"1"})", "no ad listener"},
           {R"({"type":8,"msg":""})", "no game-data listener"},
       }) {
    SCOPED_TRACE(c.data);
    t().clearLog();
    deliver(c.data);
    EXPECT_TRUE(t().hasLog(c.error, pc::LogLevel::Error));
  }
  pc::SceneObject* listeners = t()->createObject("Listeners");
  KobReceive::GetInstance()->initADListener(listeners->addComponent<TestAd>());
  // The bridge is not told that its ad listener goes. It has to notice and report it like one that
  // was not registered, since a call would reach a destroyed component.
  t()->destroy(listeners);
  t().frames(1);
  t().clearLog();
  deliver(R"({"type":7,"msg":"1"})");
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(t().hasLog("no ad listener", pc::LogLevel::Error));
}

TEST_F(KobReceiveTest, ALaterListenerReplacesTheEarlierOne) {
  KobReceive& k = bridgeWithListeners();
  struct Second : ADListener {
    void RewardVideo(const std::string& code) override { gCalls.push_back("second(" + code + ")"); }
  };
  // The earlier TestAd is still alive but gets no call: a kind of listener has one place, not a
  // list.
  k.initADListener(t()->createObject("Other")->addComponent<Second>());
  deliver(R"({"type":7,"msg":"1"})");
  EXPECT_EQ(gCalls, std::vector<std::string>{"second(1)"});
}

// --- outgoing ---

TEST_F(KobReceiveTest, RequestsSendTheirCodeAndText) {
  struct Case {
    const char* label;
    std::function<void(KobReceive&)> call;
    Request sent;
  };
  // Outgoing codes are numbered apart from incoming types: 7 goes out for setPropDeliveredComplete
  // but comes in for RewardVideo. Pay packs its four values into one JSON text that is compared
  // character by character, so key order and the escaped quotes around "big" count as well.
  const std::vector<Case> cases = {
      {"Login", [](KobReceive& k) { k.Login(); }, {1, ""}},
      {"ShowBanner", [](KobReceive& k) { k.ShowBanner("0"); }, {4, "0"}},
      {"Gift", [](KobReceive& k) { k.Gift("CODE42"); }, {6, "CODE42"}},
      {"setPropDeliveredComplete", [](KobReceive& k) { k.setPropDeliveredComplete("o-7"); }, {7, "o-7"}},
      {"Exit", [](KobReceive& k) { k.Exit(); }, {8, ""}},
      {"ShowSplash", [](KobReceive& k) { k.ShowSplash(); }, {11, ""}},
      {"queryGameData", [](KobReceive& k) { k.queryGameData("https://x/y"); }, {12, "https://x/y"}},
      {"Openforum", [](KobReceive& k) { k.Openforum(); }, {13, ""}},
      {"HideBanner", [](KobReceive& k) { k.HideBanner(); }, {14, ""}},
      {"hideBigNative", [](KobReceive& k) { k.hideBigNative(); }, {16, ""}},
      {"checkBigNative", [](KobReceive& k) { k.checkBigNative(); }, {17, ""}},
      {"OpenMoreGame", [](KobReceive& k) { k.OpenMoreGame(); }, {18, ""}},
      {"showBigNative", [](KobReceive& k) { k.showBigNative(); }, {19, ""}},
      {"openProtocol", [](KobReceive& k) { k.openProtocol(); }, {25, ""}},
      {"SendMessageToAndroid", [](KobReceive& k) { k.SendMessageToAndroid(21, "evt"); }, {21, "evt"}},
      {"Pay",
       [](KobReceive& k) { k.Pay(600, "gem", "Gems", "A \"big\" bag"); },
       {2, R"({"Price":600,"ProductId":"gem","ProductName":"Gems","ProductDesc":"A \"big\" bag"})"}},
  };
  load("Bridge", scene({object("KobReceive", {"KobReceive"})}));
  t().frames(1);
  KobReceive& k = *KobReceive::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clearing leaves just this case's request to compare. No frame runs after the call, so a
    // method has to send before it returns.
    t().native().clearRecords();
    c.call(k);
    EXPECT_EQ(requests(), Requests{c.sent});
  }
  EXPECT_TRUE(t().hasLog("login requested"));
}

TEST_F(KobReceiveTest, OperationsCanBeCalledByNameFromScenes) {
  load("Bridge", scene({object("KobReceive", {"KobReceive"})}));
  t().frames(1);
  pc::SceneObject* o = t()->find("KobReceive");
  ASSERT_NE(o, nullptr);
  // Methods are named by text here, so renaming one in the class would still compile and fail only
  // when the call is made.
  EXPECT_TRUE(o->sendMessage("openProtocol"));
  EXPECT_TRUE(o->sendMessage("ShowBanner", pc::Arg("0")));
  EXPECT_EQ(requests(), (Requests{{25, ""}, {4, "0"}}));
}

TEST_F(KobReceiveTest, InterstitialAndRewardedVideoAreSentOnlyWhenTheSdkHasOneReady) {
  load("Bridge", scene({object("KobReceive", {"KobReceive"})}));
  t().frames(1);
  KobReceive& k = *KobReceive::GetInstance();
  k.ShowInters();
  k.ShowReward();
  EXPECT_TRUE(requests().empty());
  // Both calls were held back, yet each asked for its own flag once.
  EXPECT_EQ(t().native().queries(), (std::vector<std::string>{"getIntersFlag", "getVideoFlag"}));
  t().native().setFlag("getIntersFlag", true);
  k.ShowInters();
  // Records are not cleared in this test, so the list grows: code 3 first, then 3 and 5 after the
  // video.
  EXPECT_EQ(requests(), (Requests{{3, ""}}));
  t().native().setFlag("getVideoFlag", true);
  k.ShowReward();
  EXPECT_EQ(requests(), (Requests{{3, ""}, {5, ""}}));
}

TEST_F(KobReceiveTest, QueriesAskTheNativeSideEveryTime) {
  load("Bridge", scene({object("KobReceive", {"KobReceive"})}));
  t().frames(1);
  KobReceive& k = *KobReceive::GetInstance();
  EXPECT_FALSE(k.getBigNativeFlag());
  EXPECT_FALSE(k.isSupportExit());
  EXPECT_EQ(k.getChannelName(), "");
  t().native().setFlag("getBigNativeFlag", true);
  t().native().setFlag("isSupportExit", true);
  // The key is the name the bridge asks under, odd spelling included; corrected in one place
  // alone, the value would not be found.
  t().native().setText("reqeustChannelValue", "1007");
  EXPECT_TRUE(k.getBigNativeFlag());
  EXPECT_TRUE(k.isSupportExit());
  EXPECT_EQ(k.getChannelName(), "1007");
  // Three queries before the change and three after make six; an answer kept from the first round
  // would lower the count and give old values.
  EXPECT_EQ(t().native().queries().size(), 6u);
}

TEST_F(KobReceiveTest, AFailedNativeCallIsLoggedAndNotRetried) {
  load("Bridge", scene({object("KobReceive", {"KobReceive"})}));
  t().frames(1);
  // A failing request is still recorded, so the count of 1 below means one attempt and no second.
  t().native().failRequests("no activity");
  KobReceive::GetInstance()->Exit();
  EXPECT_EQ(requests().size(), 1u);
  EXPECT_TRUE(t().hasLog("request 8 to the native side failed: no activity", pc::LogLevel::Error));
}

// --- lifetime ---

TEST_F(KobReceiveTest, GetInstanceBeforeAnySceneMakesAUsableBridge) {
  // No scene is loaded, so GetInstance has to make the object itself, under the name native
  // messages are addressed to.
  KobReceive* k = KobReceive::GetInstance();
  ASSERT_NE(k, nullptr);
  EXPECT_FALSE(k->isLogin);
  EXPECT_EQ(k->object().name(), "KobReceive");
  k->Exit();
  EXPECT_EQ(requests(), (Requests{{8, ""}}));
  EXPECT_EQ(KobReceive::GetInstance(), k);

  ASSERT_TRUE(t().loadScene("Empty").ok());
  EXPECT_EQ(KobReceive::GetInstance(), k) << "kept across loads";
  EXPECT_EQ(t()->find("KobReceive"), &k->object());
}

TEST_F(KobReceiveTest, RenamesItsObjectStaysAcrossLoadsAndASecondCopyDestroysItself) {
  KobReceive& k = bridgeWithListeners();
  EXPECT_EQ(k.object().name(), "KobReceive");
  ASSERT_TRUE(t().loadScene("Empty").ok());
  ASSERT_TRUE(t().loadScene("Bridge").ok());  // holds a bridge again
  // The first bridge is still alive, so the "Native" object of this scene brings a second one. The
  // frames give that copy time to remove itself before the count.
  t().frames(2);
  int bridges = 0;
  for (const auto& root : t()->roots()) bridges += root->getComponent<KobReceive>() ? 1 : 0;
  EXPECT_EQ(bridges, 1);
  EXPECT_EQ(KobReceive::GetInstance(), &k);
  EXPECT_TRUE(t().hasLog("a second bridge", pc::LogLevel::Warning));
  deliver(R"({"type":7,"msg":"1"})");
  EXPECT_EQ(gCalls, std::vector<std::string>{"RewardVideo(1)"}) << "the first bridge, with its listeners, serves";
}

TEST_F(KobReceiveTest, TheTemplateHoldsTheBridge) {
  // The scene gives neither a name nor a component, so both have to come from the template.
  load("Splash", R"({"objects": [{"template": "templates/KobReceive.json"}]})");
  t().frames(1);
  KobReceive* k = KobReceive::GetInstance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(t()->find("KobReceive"), &k->object());
}

}  // namespace
}  // namespace game
