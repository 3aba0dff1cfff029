/*
 * Runs FPS_Counter in worlds with a fixed simulated frame rate and checks the text and colour it
 * puts on the Text beside it: green at 60 and 30, yellow at 20, red at 10.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/FPS_Counter.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

TEST(FPS_Counter, ShowsTheWindowsMeanRateInItsColour) {
  struct Case {
    int fps;
    std::string text;
    pc::Color color;
  };
  const std::vector<Case> cases = {
      {60, "60.00 FPS", {0, 1, 0, 1}},
      {30, "30.00 FPS", {0, 1, 0, 1}},
      {20, "20.00 FPS", {1, 1, 0, 1}},
      {10, "10.00 FPS", {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    pc::test::TestWorldOptions o;
    o.fps = c.fps;
    pc::test::TestWorld t(std::move(o));
    t.addScene("S", R"({"objects": [{"name": "Fps", "components": [
      {"type": "Text", "fields": {"text": "-"}}, {"type": "FPS_Counter", "fields": {"updateInterval": 0.5}}]}]})");
    ASSERT_TRUE(t.loadScene("S").ok());
    auto* text = t.find("Fps")->getComponent<pc::Text>();
    t.seconds(0.4);
    EXPECT_EQ(text->text, "-");  // nothing before the first window ends
    t.seconds(0.7);
    EXPECT_EQ(text->text, c.text);
    EXPECT_EQ(text->color, c.color);
    auto* counter = t.find("Fps")->getComponent<FPS_Counter>();
    // At 60 a second a 0.5 s window holds about 30 frames, so the limit is 31. A count that never
    // restarted would be near 66 after these 1.1 s.
    EXPECT_LE(counter->frames, c.fps / 2 + 1);  // the window starts again after each readout
  }
}

}  // namespace
}  // namespace game
