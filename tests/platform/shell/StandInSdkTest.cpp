#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/host/WireProtocol.h"
#include "platform/shell/StandInOverlay.h"
#include "platform/shell/StandInSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"

namespace {

// Plays the game's bridge object: collects what the native side sends it.
class StandInTestReceiver : public pc::Component {
 public:
  std::vector<std::string> messages;
  void Receive(std::string text) { messages.push_back(std::move(text)); }
};

// The string is the name the method is registered under, so its spelling has to stay as it is even
// though the C++ method is called Receive.
PC_REGISTER_TYPE(StandInTestReceiver, [](pc::TypeBuilder<StandInTestReceiver>& t) {
  t.op("recieveMessageFromAndroid", &StandInTestReceiver::Receive);
});

using pc::test::LogCapture;

// One world with an attached SDK and a receiver object, built afresh for each case so that no
// placeholder or message carries over. The world owns the SDK and the receiver, so `sdk_` and
// `receiver` are plain pointers that are good only while `world` lives.
class StandInWorld {
 public:
  StandInWorld(std::string settingsText, pc::StandInSdk::Mode mode) {
    pc::StandInSettings settings;
    // EXPECT and not ASSERT: a fatal assertion returns from the function it is in, which gtest
    // does not allow in a constructor.
    EXPECT_TRUE(settings.apply(settingsText, "test").ok());
    auto sdk = std::make_unique<pc::StandInSdk>(settings, mode);
    // Kept before the move, because the services take ownership and the world is then built from
    // them.
    sdk_ = sdk.get();
    pc::WorldServices services;
    services.native = std::move(sdk);
    world = std::make_unique<pc::World>(std::move(services));
    // Attaching has to come after the world is built, since the SDK goes into the services first;
    // until it is attached it refuses requests.
    sdk_->attach(*world);
    receiver = world->createObject("KobReceive")->addComponent<StandInTestReceiver>();
  }

  pc::Status request(int code) { return world->native().request(code, ""); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step(1.0f / 60.0f);
  }
  void seconds(double s) {
    // Steps whole frames of 1/60 s until the frame clock reaches the end time, so 1.9 s takes
    // about 114 steps. The small tolerance keeps a clock that rounding left just short of the end
    // from costing one more frame.
    const double end = world->time().frameStartTime + s;
    while (world->time().frameStartTime + 1e-6 < end) world->step(1.0f / 60.0f);
  }
  // Press and release over the object's centre, one frame each.
  void tap(std::string_view name) {
    pc::SceneObject* o = world->find(name);
    // A missing object ends only this helper, not the calling test, which goes on with the failure
    // recorded.
    ASSERT_NE(o, nullptr) << name;
    const auto c = o->worldCorners();
    // The midpoint of two opposite corners is the centre: (0, 0) and (1920, 1080) give (960, 540).
    const pc::Vec2 at = (c[0] + c[2]) * 0.5f;
    world->input().queue({pc::PointerAction::Type::Press, at});
    frames(1);
    world->input().queue({pc::PointerAction::Type::Release, at});
    frames(1);
  }
  pc::StandInOverlay& overlay() { return pc::StandInOverlay::in(*world); }

  std::unique_ptr<pc::World> world;
  StandInTestReceiver* receiver = nullptr;
  pc::StandInSdk* sdk_ = nullptr;
};

using Mode = pc::StandInSdk::Mode;

TEST(StandInSdk, QueriesAnswerTheSettings) {
  StandInWorld w("channel=1007,inters=1,video=0,native=1,exit=1", Mode::Headless);
  pc::NativeBridge& bridge = w.world->native();
  // One flag is off while the others are on, so a query that gave the same answer to every name
  // would fail.
  const std::vector<std::pair<std::string, bool>> flags = {
      {"getIntersFlag", true}, {"getVideoFlag", false}, {"getBigNativeFlag", true}, {"isSupportExit", true}};
  for (const auto& [method, expected] : flags) {
    auto r = bridge.queryFlag(method);
    ASSERT_TRUE(r.ok()) << method;
    EXPECT_EQ(r.value(), expected) << method;
  }
  auto channel = bridge.queryText("reqeustChannelValue");
  ASSERT_TRUE(channel.ok());
  EXPECT_EQ(channel.value(), "1007");

  // An unknown name is an error that quotes the name, not a quiet false.
  auto unknownFlag = bridge.queryFlag("getCoinsFlag");
  ASSERT_FALSE(unknownFlag.ok());
  EXPECT_NE(unknownFlag.error().find("'getCoinsFlag'"), std::string::npos);
  // Known names fail as well when asked through the wrong kind of query: a flag has no text answer
  // and the channel has no flag answer.
  EXPECT_FALSE(bridge.queryText("getIntersFlag").ok());
  EXPECT_FALSE(bridge.queryFlag("reqeustChannelValue").ok());
}

TEST(StandInSdk, HeadlessRewardedVideoReportsTheRewardOnTheNextFrame) {
  // The reward is free text passed through as it stands. The third value holds quotes, so the
  // message has to escape them for the JSON to parse back to the same text.
  for (const std::string reward : {"1", "0", "odd \"text\""}) {
    SCOPED_TRACE(reward);
    StandInWorld w("video=1,reward=" + reward, Mode::Headless);
    ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::ShowRewardedVideo)).ok());
    EXPECT_TRUE(w.receiver->messages.empty());  // delivered between frames, not during the request
    w.frames(1);
    ASSERT_EQ(w.receiver->messages.size(), 1u);
    auto message = pc::Json::parse(w.receiver->messages[0]);
    ASSERT_TRUE(message.ok()) << w.receiver->messages[0];
    EXPECT_EQ(message->find("type")->getInt<int>(), 7);
    EXPECT_EQ(*message->find("msg")->getString(), reward);
  }
}

TEST(StandInSdk, HeadlessExitDialogAnswersQuitOnlyWhenOffered) {
  StandInWorld offered("exit=1", Mode::Headless);
  ASSERT_TRUE(offered.request(pc::wire::code(pc::wire::Request::Exit)).ok());
  EXPECT_TRUE(offered.world->quitRequested());

  // Starts after the first world has had its request, so the warning can only come from the second
  // one.
  LogCapture log;
  StandInWorld none("exit=0", Mode::Headless);
  ASSERT_TRUE(none.request(pc::wire::code(pc::wire::Request::Exit)).ok());
  EXPECT_FALSE(none.world->quitRequested());
  EXPECT_TRUE(log.has("warning: stand-in SDK: exit request, but this stand-in offers no exit dialog"));
}

TEST(StandInSdk, ByDefaultABannerRequestShowsNothing) {
  for (const Mode mode : {Mode::Headless, Mode::Window}) {
    SCOPED_TRACE(mode == Mode::Window ? "window" : "headless");
    StandInWorld w("", mode);
    // The request itself succeeds; with the default banner=0 it simply leads to no banner.
    ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::BannerAD)).ok());
    EXPECT_FALSE(w.sdk_->bannerShown());
    if (mode == Mode::Window) {
      EXPECT_FALSE(w.overlay().bannerShown());
    }
  }
}

TEST(StandInSdk, BannerAndNativeAdFollowShowAndHide) {
  // Native keeps its default 0 here and showBigNative still takes effect, so unlike banner that
  // setting does not hold the request back.
  StandInWorld w("banner=1", Mode::Headless);
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::BannerAD)).ok());
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::showBigNative)).ok());
  EXPECT_TRUE(w.sdk_->bannerShown());
  EXPECT_TRUE(w.sdk_->nativeAdShown());
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::HideBanner)).ok());
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::hideBigNative)).ok());
  EXPECT_FALSE(w.sdk_->bannerShown());
  EXPECT_FALSE(w.sdk_->nativeAdShown());
  // Headless has nothing to draw them with.
  EXPECT_EQ(w.world->findPath(pc::StandInOverlay::kRootName), nullptr);
}

TEST(StandInSdk, UnknownCodesAreWarnedAboutAndUnattachedRequestsRefused) {
  LogCapture log;
  StandInWorld w("", Mode::Headless);
  // An unknown code still returns an ok status, so the caller carries on; what marks it is one
  // warning for each code.
  for (int code : {9, 10, 26, -1}) EXPECT_TRUE(w.request(code).ok());
  for (int code : {9, 10, 26, -1})
    EXPECT_EQ(log.count("warning: stand-in SDK: unknown request code " + std::to_string(code)), 1) << code;
  EXPECT_TRUE(w.request(2).ok());  // a purchase: accepted, nothing to answer
  EXPECT_EQ(log.count("warning: stand-in SDK: unknown request code 2"), 0);

  // Built without attach(), so it has no world to act on and must fail the request.
  pc::StandInSdk loose({}, Mode::Headless);
  EXPECT_FALSE(loose.request(5, "").ok());
}

// Pairs each request code with the one overlay state it should turn on. The inner loop asks all
// six states and expects true only from the paired one, so a request that also opened a second
// placeholder would fail.
TEST(StandInSdk, WindowShowsThePlaceholderOfEachRequest) {
  using Shown = bool (pc::StandInOverlay::*)() const;
  const std::vector<std::pair<int, Shown>> cases = {
      {pc::wire::code(pc::wire::Request::ShowInterVideo), &pc::StandInOverlay::interstitialShown},
      {pc::wire::code(pc::wire::Request::ShowSplash), &pc::StandInOverlay::interstitialShown},
      {pc::wire::code(pc::wire::Request::BannerAD), &pc::StandInOverlay::bannerShown},
      {pc::wire::code(pc::wire::Request::ShowRewardedVideo), &pc::StandInOverlay::videoShown},
      {pc::wire::code(pc::wire::Request::Exit), &pc::StandInOverlay::exitDialogShown},
      {pc::wire::code(pc::wire::Request::showBigNative), &pc::StandInOverlay::nativeAdShown},
      {pc::wire::code(pc::wire::Request::OpenMoreGame), &pc::StandInOverlay::noticeShown},
      {pc::wire::code(pc::wire::Request::openProtocol), &pc::StandInOverlay::noticeShown},
      {pc::wire::code(pc::wire::Request::OpenMoment), &pc::StandInOverlay::noticeShown},
  };
  const std::vector<Shown> all = {&pc::StandInOverlay::interstitialShown, &pc::StandInOverlay::bannerShown,
                                  &pc::StandInOverlay::videoShown,        &pc::StandInOverlay::exitDialogShown,
                                  &pc::StandInOverlay::nativeAdShown,     &pc::StandInOverlay::noticeShown};
  for (const auto& [code, shown] : cases) {
    SCOPED_TRACE(code);
    // Exit and banner need their settings on to show anything. The other placeholders appear here
    // with their settings left at 0.
    StandInWorld w("exit=1,banner=1", Mode::Window);
    ASSERT_TRUE(w.request(code).ok());
    for (Shown s : all) EXPECT_EQ((w.overlay().*s)(), s == shown);
  }
}

TEST(StandInSdk, WindowNoticeClosesAfterTwoSeconds) {
  StandInWorld w("", Mode::Window);
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::OpenMoreGame)).ok());
  // The two waits bracket the limit: the notice is still up at 1.9 s and gone at 2.1 s.
  w.seconds(1.9);
  EXPECT_TRUE(w.overlay().noticeShown());
  w.seconds(0.2);
  EXPECT_FALSE(w.overlay().noticeShown());
}

TEST(StandInSdk, WindowInterstitialClosesAfterTwoSecondsOrOnATap) {
  StandInWorld w("inters=1", Mode::Window);
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::ShowInterVideo)).ok());
  EXPECT_TRUE(w.overlay().interstitialShown());
  w.seconds(1.9);
  EXPECT_TRUE(w.overlay().interstitialShown());
  w.seconds(0.2);
  EXPECT_FALSE(w.overlay().interstitialShown());

  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::ShowInterVideo)).ok());
  // A tap takes two frames, about 0.03 s, so here the tap and not the two-second timer must have
  // closed it.
  w.tap("StandInInterstitial");
  EXPECT_FALSE(w.overlay().interstitialShown());
}

TEST(StandInSdk, WindowRewardedVideoReportsAfterTheCountdownOrZeroWhenClosed) {
  StandInWorld w("video=1,reward=1", Mode::Window);
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::ShowRewardedVideo)).ok());
  EXPECT_TRUE(w.overlay().videoShown());
  // The countdown ends between 2.9 s and 3.1 s, and no message may come before it does.
  w.seconds(2.9);
  EXPECT_TRUE(w.receiver->messages.empty());
  w.seconds(0.2);
  EXPECT_FALSE(w.overlay().videoShown());
  ASSERT_EQ(w.receiver->messages.size(), 1u);
  EXPECT_EQ(w.receiver->messages[0], pc::StandInSdk::rewardMessage("1"));

  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::ShowRewardedVideo)).ok());
  w.seconds(1);
  w.tap(pc::StandInOverlay::kVideoClose);
  EXPECT_FALSE(w.overlay().videoShown());
  w.frames(1);  // the answer arrives between frames
  ASSERT_EQ(w.receiver->messages.size(), 2u);
  EXPECT_EQ(w.receiver->messages[1], pc::StandInSdk::rewardMessage("0"));
  // One second had passed before the close, so three more go well beyond the point where the
  // countdown would have run out.
  w.seconds(3);
  EXPECT_EQ(w.receiver->messages.size(), 2u);  // closed means no late reward
}

TEST(StandInSdk, WindowExitDialogQuitsOrStays) {
  StandInWorld stay("exit=1", Mode::Window);
  ASSERT_TRUE(stay.request(pc::wire::code(pc::wire::Request::Exit)).ok());
  EXPECT_TRUE(stay.overlay().exitDialogShown());
  stay.frames(1);
  stay.tap(pc::StandInOverlay::kExitStay);
  EXPECT_FALSE(stay.overlay().exitDialogShown());
  EXPECT_FALSE(stay.world->quitRequested());

  // A second world, so the quit request can only come from this dialog's own button.
  StandInWorld quit("exit=1", Mode::Window);
  ASSERT_TRUE(quit.request(pc::wire::code(pc::wire::Request::Exit)).ok());
  quit.frames(1);
  quit.tap(pc::StandInOverlay::kExitQuit);
  EXPECT_TRUE(quit.world->quitRequested());
}

TEST(StandInSdk, WindowOverlayStaysAcrossLoadsAndOnTopOfTheScene) {
  StandInWorld w("native=1,banner=1", Mode::Window);
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::BannerAD)).ok());
  pc::SceneObject* overlayRoot = w.world->findPath(pc::StandInOverlay::kRootName);
  ASSERT_NE(overlayRoot, nullptr);
  EXPECT_TRUE(overlayRoot->keptAcrossLoads());

  // A scene object created later covers the whole canvas with a button of its own.
  pc::SceneObject* cover = w.world->createObject("Cover");
  // Centred on (960, 540) at full canvas size, the cover lies under every overlay button, so a tap
  // that fell through the overlay would be counted in sceneTaps.
  cover->rect().sizeDelta = {1920, 1080};
  cover->setLocalPosition({960, 540, 0});
  cover->addComponent<pc::Image>();
  int sceneTaps = 0;
  cover->addComponent<pc::Button>()->onClick.addListener(&sceneTaps, [&] { ++sceneTaps; });
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::showBigNative)).ok());
  w.frames(1);
  // The cover was created after the overlay, yet after one frame the overlay must again be the
  // last root.
  EXPECT_EQ(w.world->roots().back().get(), overlayRoot);

  w.tap(pc::StandInOverlay::kNativeClose);
  EXPECT_FALSE(w.overlay().nativeAdShown());
  EXPECT_EQ(sceneTaps, 0);
  EXPECT_TRUE(w.overlay().bannerShown());
  // With both placeholders gone, the overlay root that remains must let taps through to the scene.
  ASSERT_TRUE(w.request(pc::wire::code(pc::wire::Request::HideBanner)).ok());
  EXPECT_FALSE(w.overlay().bannerShown());
  w.tap("Cover");
  EXPECT_EQ(sceneTaps, 1);
}

}  // namespace
