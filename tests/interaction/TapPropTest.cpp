// A prop answers a press with its sound and its motion, and always settles exactly where it was,
// however often it is pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "InteractionFixture.h"
#include "interaction/TapProp.h"
#include "platform/core/ProcessStatics.h"

namespace game::test {
namespace {

// The real sound manager and a 200 px prop, tilted by 5 degrees and scaled by 0.9 at rest.
std::string propScene(int motion) {
  return R"({"objects": [{"template": "templates/SoundManager.json"},
      {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
        {"name": "Duck", "rect": {"size": [200, 200], "pivot": [0.5, 0]}, "rotation": [0, 0, 5], "scale": 0.9,
         "components": [{"type": "Image"}, {"type": "TapProp", "fields": {"motion": )" +
         std::to_string(motion) + R"(, "soundName": "PropSqueak", "seconds": 0.5}}]}]}]})";
}

struct TapPropTest : ::testing::TestWithParam<int> {
  TapPropTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
  }
  ~TapPropTest() override {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
  pc::test::TestWorld t{fiftyFps()};
};

TEST_P(TapPropTest, APressPlaysItsSoundMovesItAndItSettlesExactlyBack) {
  t.addScene("Room", propScene(GetParam()));
  ASSERT_TRUE(t.loadScene("Room").ok());
  t.frames(1);
  pc::SceneObject* duck = t.find("Canvas/Duck");
  ASSERT_NE(duck, nullptr);
  const pc::Vec3 restEuler = duck->localEulerAngles();
  const pc::Vec3 restScale = duck->localScale();
  const pc::Vec2 at = pc::test::TestWorld::centreOf(*duck);

  for (int press = 0; press < 2; ++press) {  // the second press comes while it still moves
    SCOPED_TRACE(press);
    const std::size_t before = t.soundEvents().size();
    t.press(at);
    EXPECT_EQ(t.soundEvents().size(), before + 1);
    EXPECT_EQ(t.soundEvents().back(), (pc::test::SoundEvent{"play", "PropSqueak"}));
    float moved = 0;
    for (int frame = 0; frame < 6; ++frame) {
      t.frames(1);
      moved = std::max(
          {moved, std::abs(duck->localEulerAngles().z - restEuler.z), std::abs(duck->localScale().y - restScale.y)});
    }
    EXPECT_GT(moved, GetParam() == 0 ? 1.0f : 0.02f) << "seen within 6 frames";
    t.release();
    if (press == 0) t.frames(3);
  }
  t.seconds(0.6);
  EXPECT_FALSE(duck->getComponent<TapProp>()->moving());
  EXPECT_EQ(duck->localEulerAngles(), restEuler);
  EXPECT_EQ(duck->localScale(), restScale);
}

INSTANTIATE_TEST_SUITE_P(Motions, TapPropTest, ::testing::Values(0, 1),
                         [](const auto& p) { return std::string(p.param == 0 ? "Wiggle" : "Bounce"); });

}  // namespace
}  // namespace game::test
