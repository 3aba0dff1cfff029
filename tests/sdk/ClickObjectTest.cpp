/*
 * Exercises the advertising facade ClickObject together with the KobReceive bridge in a small test
 * world: how the channel text is read, which numbered requests go out, what a video result unlocks
 * and how the back key ends the game. Tests build a scene, set native flags or texts, call the
 * facade and then compare the recorded requests, the log and the item state. ChannelName, unlockID
 * and instance are static and the facade outlives scene loads, so looped cases begin with fresh().
 * Start-up itself sends a banner request, which tests either expect or clear from the records
 * first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interaction/PopupItem.h"
#include "platform/ui/Image.h"
#include "sdk/ClickObject.h"
#include "sdk/LockableItem.h"
#include "sdk/SdkFixture.h"

namespace game {
namespace {

using namespace sdktest;
using Channel = ClickObject::AndroidChannelName;

class ClickObjectTest : public SdkTest {
 protected:
  // The bridge and the facade, as the splash scene creates them, after their first frame.
  ClickObject& facade(std::vector<pc::Json> more = {}) {
    // The object names count as well as the components: the video test posts its message to
    // "KobReceive", and the missing-item test expects "ClickObject on ClickObject" in the log.
    std::vector<pc::Json> objects{object("KobReceive", {"KobReceive"}), object("ClickObject", {"ClickObject"})};
    for (auto& o : more) objects.push_back(std::move(o));
    load("Splash", scene(std::move(objects)));
    t().frames(1);
    EXPECT_NE(ClickObject::instance.get(), nullptr);
    return *ClickObject::instance.get();
  }

  bool locked(std::string_view item) {
    pc::SceneObject* o = t().find(item);
    EXPECT_NE(o, nullptr) << item;
    return o->getComponent<PopupItem>()->locked;
  }
  // Looks at the image's enabled flag, separately from the locked field, so an unlock that changed
  // the state but left the picture up would be noticed.
  bool lockShown(std::string_view item) {
    pc::SceneObject* o = t().find(std::string(item) + "/LockImage");
    EXPECT_NE(o, nullptr) << item;
    return o->getComponent<pc::Image>()->enabled();
  }
};

TEST_F(ClickObjectTest, ChannelTextsSetTheChannel) {
  struct Case {
    const char* text;
    Channel channel;
  };
  // The text has to match exactly. Parsed as a number, "01007" would become 1007 and give Oppo,
  // but it must fall back to Test, as must "1238 " with its trailing space.
  for (const Case c :
       {Case{"1005", Channel::XiaoMi}, Case{"1007", Channel::Oppo}, Case{"1008", Channel::Vivo},
        Case{"1012", Channel::HuaWei}, Case{"1238", Channel::ESS}, Case{"", Channel::Test}, Case{"0", Channel::Test},
        Case{"1238 ", Channel::Test}, Case{"01007", Channel::Test}, Case{"Oppo", Channel::Test}}) {
    SCOPED_TRACE(c.text);
    fresh();
    ClickObject::ChannelName = Channel::HuaWei;  // a stale value from earlier is replaced
    // Must come before facade(), because the text is read while the facade is being created.
    t().native().setText("reqeustChannelValue", c.text);
    facade();
    EXPECT_EQ(ClickObject::ChannelName, c.channel) << "read when the facade is created";
  }
}

TEST_F(ClickObjectTest, BeforeItsFirstFrameItListensForVideosAndPutsTheBannerUp) {
  ClickObject& ads = facade();
  EXPECT_EQ(KobReceive::GetInstance()->adListener.get(), &ads);
  // Comparing the whole list also shows that start-up sends nothing besides the banner. The extra
  // parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(requests(), (Requests{{4, "0"}}));
}

TEST_F(ClickObjectTest, RequestsGoThroughTheBridgeAndTheGuardedOnesAskTheirFlag) {
  struct Case {
    const char* label;
    std::function<void(ClickObject&)> call;
    const char* flag;  // asked first; the request goes out only when it is true (null: none)
    Request sent;
  };
  // The "0" passed to OnIntersClick does not travel on: its request carries an empty text, while
  // ShowBanner supplies a "0" of its own.
  const std::vector<Case> cases = {
      {"OnIntersClick", [](ClickObject& c) { c.OnIntersClick("0"); }, "getIntersFlag", {3, ""}},
      {"OnshowVideo", [](ClickObject& c) { c.OnshowVideo(); }, "getVideoFlag", {5, ""}},
      {"ShowNativeAd", [](ClickObject& c) { c.ShowNativeAd(); }, "getBigNativeFlag", {19, ""}},
      {"ClickNativeAd", [](ClickObject& c) { c.ClickNativeAd(); }, "getBigNativeFlag", {17, ""}},
      {"HideNativeAd", [](ClickObject& c) { c.HideNativeAd(); }, nullptr, {16, ""}},
      {"OpenMoreGame", [](ClickObject& c) { c.OpenMoreGame(); }, nullptr, {18, ""}},
      {"ShowBanner", [](ClickObject& c) { c.ShowBanner(); }, nullptr, {4, "0"}},
      {"HideBanner", [](ClickObject& c) { c.HideBanner(); }, nullptr, {14, ""}},
      {"ShowSplash", [](ClickObject& c) { c.ShowSplash(); }, nullptr, {11, ""}},
  };
  for (const Case& c : cases) {
    for (const bool flag : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (flag ? " with the flag" : " without the flag"));
      fresh();
      ClickObject& ads = facade();
      // Set after the facade has started, so a flag value cached at start-up would fail the pass
      // with the flag.
      if (c.flag) t().native().setFlag(c.flag, flag);
      t().native().clearRecords();
      c.call(ads);
      // Rows without a flag expect their request in both passes; OnshowVideo, for example, expects
      // none in the first pass and {5, ""} in the second.
      const bool sent = !c.flag || flag;
      EXPECT_EQ(requests(), sent ? Requests{c.sent} : Requests{});
    }
  }
}

TEST_F(ClickObjectTest, InterstitialClickIsLoggedAndNativeAdAvailabilityIsTheSdkFlag) {
  ClickObject& ads = facade();
  ads.OnIntersClick("0");
  EXPECT_TRUE(t().hasLog("ShowInters", pc::LogLevel::Info));
  EXPECT_FALSE(ads.GetNativeCanShow());
  t().native().setFlag("getBigNativeFlag", true);
  EXPECT_TRUE(ads.GetNativeCanShow());
}

// The nine lockable items, all locked.
std::vector<pc::Json> lockedItems() {
  // The last argument is the item's position in kNames, the same number that unlockID holds: 3
  // stands for Plaster4 and 6 for Thermometer6.
  std::vector<pc::Json> items;
  int index = 0;
  for (std::string_view name : LockableItem::kNames) items.push_back(lockableItem(name, true, true, index++));
  return items;
}

TEST_F(ClickObjectTest, WatchedVideoUnlocksTheItemOfUnlockIdForTheScene) {
  // OnshowVideo asks this flag first; without it no video request would go out.
  t().native().setFlag("getVideoFlag", true);
  facade(lockedItems());
  ClickObject::unlockID = 6;
  ClickObject::instance->OnshowVideo();
  // Looks at the last request because the start-up banner is still first in the list.
  EXPECT_EQ(requests().back(), (Request{5, ""}));
  // The SDK answers later, as a message to the bridge.
  t()->postNativeMessage("KobReceive", "recieveMessageFromAndroid", R"({"type":7,"msg":"1"})");
  t().frames(1);
  EXPECT_FALSE(locked("Thermometer6"));
  EXPECT_FALSE(lockShown("Thermometer6"));
  // Plaster6 shares its digit with the unlocked item and Thermometer7 is the next index, so
  // matching by number alone or being off by one would show here.
  for (std::string_view other : {"Plaster1", "Plaster6", "Thermometer7", "Thermometer8"}) {
    EXPECT_TRUE(locked(other)) << other;
    EXPECT_TRUE(lockShown(other)) << other;
  }
  ASSERT_TRUE(t().loadScene("Splash").ok());  // the scene again: its items are locked again
  EXPECT_TRUE(locked("Thermometer6"));
}

TEST_F(ClickObjectTest, VideoResultsThatUnlockNothing) {
  struct Case {
    const char* label;
    int unlockID;
    const char* code;
  };
  // Valid indexes run from 0 to size() - 1, so size() is the first one past the end. The other
  // three codes use the valid index 6, which leaves the code itself as the reason nothing unlocks.
  for (const Case c : {Case{"index past the table", static_cast<int>(LockableItem::kNames.size()), "1"},
                       Case{"negative index", -1, "1"}, Case{"video skipped", 6, "0"}, Case{"video failed", 6, "-1"},
                       Case{"code with space", 6, "1 "}}) {
    SCOPED_TRACE(c.label);
    fresh();
    ClickObject& ads = facade(lockedItems());
    ClickObject::unlockID = c.unlockID;
    t().clearLog();
    ads.RewardVideo(c.code);
    for (std::string_view name : LockableItem::kNames) {
      EXPECT_TRUE(locked(name)) << name;
      EXPECT_TRUE(lockShown(name)) << name;
    }
    // An index outside the table is ignored quietly, unlike a valid index whose object is absent
    // from the scene, which logs an error.
    EXPECT_FALSE(t().hasLog("", pc::LogLevel::Error));
  }
}

TEST_F(ClickObjectTest, VideoUnlocksAnItemInsideAHiddenPopUp) {
  pc::Json popup = withChildren(object("PopUpThermometers"), {lockableItem("Thermometer7", true, true, 7)});
  popup.set("active", false);
  ClickObject& ads = facade({popup});
  ClickObject::unlockID = 7;
  // The result arrives while the pop-up is inactive, so the item lookup has to reach inactive
  // objects too. Showing the pop-up afterwards must not lock the item again.
  ads.RewardVideo("1");
  t()->findPath("PopUpThermometers")->setActive(true);
  EXPECT_FALSE(locked("PopUpThermometers/Thermometer7"));
  EXPECT_FALSE(lockShown("PopUpThermometers/Thermometer7"));
}

TEST_F(ClickObjectTest, MissingItemForTheUnlockIdEndsWithAnErrorLine) {
  ClickObject& ads = facade({lockableItem("Plaster1", true, true)});
  // The index counts from zero and the names from one, so 3 asks for Plaster4, which this scene
  // lacks.
  ClickObject::unlockID = 3;
  ads.RewardVideo("1");
  EXPECT_TRUE(
      t().hasLog("scene: ClickObject on ClickObject wanted object \"Plaster4\" (not found)", pc::LogLevel::Error));
  EXPECT_TRUE(locked("Plaster1"));
}

TEST_F(ClickObjectTest, BackKeyAsksForTheSdkExitDialogOrQuits) {
  for (const bool exitSupported : {true, false}) {
    SCOPED_TRACE(exitSupported);
    fresh();
    t().native().setFlag("isSupportExit", exitSupported);
    facade();
    t().native().clearRecords();
    t().back();
    EXPECT_TRUE(t().hasLog("KOBSDK EXIT"));
    // Differs from the line above in letter case alone: "KOBSDK EXIT" is logged on both paths,
    // "KOBSDK Exit" just when the SDK has its own dialog.
    EXPECT_EQ(t().hasLog("KOBSDK Exit"), exitSupported);
    EXPECT_EQ(t().hasLog("KOBSDK Application Quit"), !exitSupported);
    EXPECT_EQ(requests(), (exitSupported ? Requests{{8, ""}} : Requests{}));
    EXPECT_EQ(t()->quitRequested(), !exitSupported);
  }
}

TEST_F(ClickObjectTest, OnePressAsksOnceThoughTheSoundManagerWatchesTheKeyToo) {
  t().native().setFlag("isSupportExit", true);
  facade({object("SoundManager", {"SoundManager"})});
  t().native().clearRecords();
  t().back();
  EXPECT_EQ(requests(), (Requests{{8, ""}}));
  t().frames(1);
  t().back();
  EXPECT_EQ(requests(), (Requests{{8, ""}, {8, ""}})) << "a later press asks again";
}

TEST_F(ClickObjectTest, NoBackKeyNoExit) {
  facade();
  t().frames(30);
  // The shared beginning of the three exit lines, so one check covers them all.
  EXPECT_FALSE(t().hasLog("KOBSDK"));
  EXPECT_FALSE(t()->quitRequested());
}

TEST_F(ClickObjectTest, StaysAcrossLoadsAndASecondCopyDestroysItself) {
  ClickObject& first = facade();
  ASSERT_TRUE(t().loadScene("Empty").ok());
  EXPECT_EQ(ClickObject::instance.get(), &first);
  ASSERT_TRUE(t().loadScene("Splash").ok());
  // Gives the copy from the second load time to start, so that the missing second banner means
  // something.
  t().frames(2);
  int facades = 0;
  for (const auto& root : t()->roots()) facades += root->getComponent<ClickObject>() ? 1 : 0;
  EXPECT_EQ(facades, 1);
  EXPECT_EQ(ClickObject::instance.get(), &first);
  EXPECT_EQ(KobReceive::GetInstance()->adListener.get(), &first);
  EXPECT_TRUE(t().hasLog("a second facade", pc::LogLevel::Warning));
  EXPECT_EQ(requests(), (Requests{{4, "0"}})) << "the copy never started: no second banner";
}

TEST_F(ClickObjectTest, TheTemplatesMakeTheBridgeAndTheFacade) {
  t().native().setText("reqeustChannelValue", "1238");
  // Uses the template files instead of hand-built objects, so a wrong component or name in them
  // would fail here.
  load("Splash",
       R"({"objects": [{"template": "templates/KobReceive.json"}, {"template": "templates/ClickObject.json"}]})");
  t().frames(1);
  ASSERT_NE(ClickObject::instance.get(), nullptr);
  EXPECT_EQ(ClickObject::ChannelName, Channel::ESS);
  EXPECT_EQ(KobReceive::GetInstance()->adListener.get(), ClickObject::instance.get());
  EXPECT_EQ(requests(), (Requests{{4, "0"}}));
}

}  // namespace
}  // namespace game
