#include <gtest/gtest.h>

#include <vector>

#include "AppFixture.h"
#include "app/SplashScene.h"

namespace game {
namespace {

constexpr const char* kSplash = R"({"objects": [{"name": "Splash", "components": [{"type": "SplashScene"}]}]})";
constexpr const char* kHome = R"({"objects": [{"name": "Home"}]})";

class SplashSceneTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    t().addScene("Splash", kSplash);
    t().addScene("HomeScene", kHome);
  }
};

TEST_F(SplashSceneTest, CountsTheLaunchWithoutFlushing) {
  ASSERT_TRUE(t().loadScene("Splash").ok());
  t().frames(1);
  auto* splash = component<SplashScene>("Splash");
  EXPECT_EQ(splash->sceneToLoad, "HomeScene");
  EXPECT_EQ(splash->appStartedNumber, 1);
  EXPECT_EQ(t().store().getInt("appStartedNumber"), 1);
  EXPECT_EQ(t().store().pendingCount(), 1u);  // the next flush by anyone stores it
}

TEST_F(SplashSceneTest, EachLaunchAddsOneToTheStoredCount) {
  t().store().setInt("appStartedNumber", 4);
  ASSERT_TRUE(t().loadScene("Splash").ok());
  t().frames(1);
  EXPECT_EQ(t().store().getInt("appStartedNumber"), 5);
  EXPECT_EQ(component<SplashScene>("Splash")->appStartedNumber, 5);
}

TEST_F(SplashSceneTest, LoadsHomeAfterExactlyOneHundredWaits) {
  ASSERT_TRUE(t().loadScene("Splash").ok());
  t().frames(1);  // start: the first step of 0.05 is taken at once
  SplashScene* splash = component<SplashScene>("Splash");
  const double started = t()->time().time;
  std::vector<float> seen = {splash->myProgress};
  while (t()->sceneName() == "Splash" && t()->frame() < 10000) {
    t().frames(1);
    if (t()->sceneName() != "Splash") break;
    if (splash->myProgress != seen.back()) seen.push_back(splash->myProgress);
  }
  ASSERT_EQ(t()->sceneName(), "HomeScene");
  // Every value of the progress starts one wait: 100 of them, the last one 5.0 or more.
  ASSERT_EQ(seen.size(), 100u);
  EXPECT_LT(seen[98], 5.0f);
  EXPECT_GE(seen[99], 5.0f);
  // At 60 frames a second each 0.025 s wait ends on the second frame: 100 x 2 frames.
  EXPECT_NEAR(t()->time().time - started, 100 * 2.0 / 60.0, 1e-4);
}

TEST(SplashSceneWaits, NeverLoadsAfterNinetyNineWaits) {
  apptest::resetStatics();
  pc::test::TestWorldOptions o;
  o.fps = 40;  // a frame lasts one wait
  pc::test::TestWorld t(std::move(o));
  t.addScene("Splash", kSplash);
  t.addScene("HomeScene", kHome);
  ASSERT_TRUE(t.loadScene("Splash").ok());
  t.frames(1);  // start and the first wait
  t.frames(99);
  EXPECT_EQ(t->sceneName(), "Splash");
  t.frames(1);
  EXPECT_EQ(t->sceneName(), "HomeScene");
}

}  // namespace
}  // namespace game
