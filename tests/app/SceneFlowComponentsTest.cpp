// IntroLoading, Back and SystemBack: the small scene-flow components.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/Back.h"
#include "app/IntroLoading.h"
#include "app/SystemBack.h"

namespace game {
namespace {

// The Intro scene carries the three components under test, each on its own object. The "main"
// scene is left out here, so a test chooses whether the hub exists by adding it.
class SceneFlowTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    t().addScene("Intro", R"({"objects": [{"name": "Intro", "components": [{"type": "IntroLoading"}]},
      {"name": "Kept", "components": [{"type": "SystemBack"}], "children": [{"name": "Child"}]},
      {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
        {"name": "ButtonBack", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "Back"}]}]}]})");
    t().addScene("Splash", R"({"objects": [{"name": "SplashRoot"}]})");
  }
};

TEST_F(SceneFlowTest, IntroLoadingLoadsTheSplash) {
  ASSERT_TRUE(t().loadScene("Intro").ok());
  ASSERT_TRUE(component<IntroLoading>("Intro")->call("LoadSpashScreen"));
  t().frames(1);
  EXPECT_EQ(t()->sceneName(), "Splash");
}

// Kept and Intro are both roots of the first scene. After the second load only the one with
// SystemBack is still found, and its child came along with it.
TEST_F(SceneFlowTest, SystemBackKeepsItsObjectAcrossLoads) {
  ASSERT_TRUE(t().loadScene("Intro").ok());
  ASSERT_TRUE(t().loadScene("Splash").ok());
  t().frames(1);
  EXPECT_NE(t().find("Kept/Child"), nullptr);
  EXPECT_EQ(t().find("Intro"), nullptr);
}

TEST_F(SceneFlowTest, BackLoadsTheSampleHub) {
  // Has to be registered before the tap, since Back looks for a scene of this name.
  t().addScene("main", R"({"objects": [{"name": "Hub"}]})");
  ASSERT_TRUE(t().loadScene("Intro").ok());
  t().frames(1);
  ASSERT_TRUE(t().tapObject("Canvas/ButtonBack"));
  t().frames(1);
  EXPECT_EQ(t()->sceneName(), "main");
}

// The fixture adds no "main" scene, so the load fails: the current scene stays and the failure is
// logged as an error.
TEST_F(SceneFlowTest, BackWithoutTheHubStaysAndSaysWhy) {
  ASSERT_TRUE(t().loadScene("Intro").ok());
  t().frames(1);
  ASSERT_TRUE(t().tapObject("Canvas/ButtonBack"));
  t().frames(1);
  EXPECT_EQ(t()->sceneName(), "Intro");
  EXPECT_TRUE(t().hasLog("Back: cannot load \"main\"", pc::LogLevel::Error));
}

}  // namespace
}  // namespace game
