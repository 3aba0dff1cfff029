/*
 * Checks the HuTui panel, which picks its buttons by channel and decides between the banner and a
 * native ad. home() first loads the splash scene, whose facade stays alive across loads, and then
 * the home scene, where the panel sends its requests through that facade. In the expected lists 4
 * shows and 14 hides the banner, 19 shows, 16 hides and 17 clicks the native ad, and 18 opens more
 * games. The order within a list counts as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/HuTui.h"
#include "sdk/SdkFixture.h"

namespace game {
namespace {

using namespace sdktest;

// The panel with its four buttons, all shown as the scene has them.
std::string homeScene() {
  pc::Json panel =
      withChildren(object("HuTui"), {object("OppoGameBtn"), object("LianXi"), object("VideoBtn"), object("YinSi")});
  // The component is written out in full because it needs field values, which the short form with
  // only a type name does not give.
  pc::Json component = pc::Json::object();
  component.set("type", "HuTui");
  pc::Json fields = pc::Json::object();
  // Each field has the name of its button, and its value is the path of that object from the top
  // of the scene.
  for (const char* button : {"OppoGameBtn", "LianXi", "VideoBtn", "YinSi"})
    fields.set(button, std::string("HuTui/") + button);
  component.set("fields", fields);
  pc::Json components = pc::Json::array();
  components.push(component);
  panel.set("components", components);
  return scene({panel});
}

class HuTuiTest : public SdkTest {
 protected:
  // The splash scene makes the bridge and the facade; the home scene holds the panel.
  void home(const std::string& channel, bool nativeAd) {
    // The channel is read when the facade is created, so it has to be set before the splash scene
    // loads.
    t().native().setText("reqeustChannelValue", channel);
    t().native().setFlag("getBigNativeFlag", nativeAd);
    load("Splash", scene({object("KobReceive", {"KobReceive"}), object("ClickObject", {"ClickObject"})}));
    t().frames(1);
    // This drops the banner request from the facade's start and leaves only what the panel asks
    // for.
    t().native().clearRecords();
    load("Home", homeScene());
    t().frames(1);
  }
  bool shown(std::string_view button) {
    pc::SceneObject* o = t().find("HuTui/" + std::string(button));
    EXPECT_NE(o, nullptr) << button;
    // This is the button's own switch, so the answer does not depend on whether the panel itself
    // is active.
    return o && o->activeSelf();
  }
};

TEST_F(HuTuiTest, ButtonsAndAdsFollowTheChannel) {
  struct Case {
    const char* channel;
    bool nativeAd;  // the SDK has a native ad to show
    bool oppoGames, privacy, contact, video;
    Requests sent;
  };
  // A native ad needs both a channel that has them, 1007 or 1005, and the SDK's flag; then the
  // banner goes, the ad comes and the video button shows. In the other rows the banner is
  // requested: 1005 lacks the flag in its second row, while 1238 has the flag but is not such a
  // channel.
  const std::vector<Case> cases = {
      {"1007", true, true, true, true, true, {{14, ""}, {19, ""}}},
      {"1007", false, true, true, true, false, {{4, "0"}}},
      {"1005", true, false, false, false, true, {{14, ""}, {19, ""}}},
      {"1005", false, false, false, false, false, {{4, "0"}}},
      {"1238", true, false, false, true, false, {{4, "0"}}},
      {"1008", true, false, false, true, false, {{4, "0"}}},
      {"", true, false, false, true, false, {{4, "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("channel '") + c.channel + "'" + (c.nativeAd ? " with a native ad" : ""));
    fresh();
    home(c.channel, c.nativeAd);
    EXPECT_EQ(shown("OppoGameBtn"), c.oppoGames);
    EXPECT_EQ(shown("YinSi"), c.privacy);
    EXPECT_EQ(shown("LianXi"), c.contact);
    EXPECT_EQ(shown("VideoBtn"), c.video);
    EXPECT_EQ(requests(), c.sent);
    // The static instance must point to the panel of the scene just loaded, not to one from an
    // earlier case.
    EXPECT_EQ(HuTui::instance, t().find("HuTui")->getComponent<HuTui>());
  }
}

TEST_F(HuTuiTest, ShowingThePanelAgainAsksForTheNativeAdAgain) {
  home("1007", true);
  pc::SceneObject* panel = t().find("HuTui");
  panel->setActive(false);
  // Cleared after the hiding, so only requests caused by showing the panel are compared. The
  // choice of ad must therefore run at each activation and not just once at the start.
  t().native().clearRecords();
  panel->setActive(true);
  EXPECT_EQ(requests(), (Requests{{14, ""}, {19, ""}}));
}

TEST_F(HuTuiTest, HideSwapsTheNativeAdForTheBannerOnlyOnNativeAdChannels) {
  for (const char* channel : {"1007", "1005", "1238", ""}) {
    SCOPED_TRACE(channel);
    fresh();
    home(channel, true);
    t().native().clearRecords();
    t().find("HuTui")->getComponent<HuTui>()->Hide();
    // On the other channels the banner is already up and there is no native ad to remove, so Hide
    // sends nothing. The video button has to be off afterwards on each channel.
    const bool nativeChannel = std::string(channel) == "1007" || std::string(channel) == "1005";
    EXPECT_EQ(requests(), (nativeChannel ? Requests{{16, ""}, {4, "0"}} : Requests{}));
    EXPECT_FALSE(shown("VideoBtn"));
  }
}

TEST_F(HuTuiTest, ButtonOperations) {
  home("1007", true);
  pc::SceneObject* panel = t().find("HuTui");
  t().native().clearRecords();
  // The operations are called by name, so renaming one of these methods breaks the call without a
  // compile error.
  EXPECT_TRUE(panel->sendMessage("ClickNativeAd"));
  EXPECT_FALSE(shown("VideoBtn"));
  EXPECT_TRUE(panel->sendMessage("MoreGame"));
  EXPECT_TRUE(panel->sendMessage("openProtocol"));
  EXPECT_EQ(requests(), (Requests{{17, ""}, {18, ""}, {25, ""}}));
}

TEST_F(HuTuiTest, WithoutAFacadeThePanelLogsAndDoesNotCrash) {
  // The splash scene is not loaded here, so no facade exists when the panel starts.
  load("Home", homeScene());
  t().frames(1);
  EXPECT_TRUE(t().hasLog("there is no ClickObject", pc::LogLevel::Error));
  EXPECT_TRUE(requests().empty());
}

}  // namespace
}  // namespace game
