// A finger taking any tool is answered at once: the pick-up sound and a small lift that settles
// back to the tool's own scale, for the draggable item, the pointer-held tool and the hold-over
// tool alike; a tool that cannot be taken stays silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "InteractionFixture.h"
#include "interaction/ToolPickUp.h"
#include "platform/core/ProcessStatics.h"
#include "sound/SoundManager.h"

namespace game::test {
namespace {

// The real sound manager and three 200 px tools at scale 0.8, side by side.
std::string toolsScene(std::string_view dragFields) {
  // The argument is pasted between the braces of the Sponge's ItemDrag fields, so it must be bare
  // JSON members without braces of their own. An empty argument leaves an empty object and the
  // component keeps its defaults.
  return std::string(R"({"objects": [{"template": "templates/SoundManager.json"},
      {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
        {"name": "TopLimit", "rect": {"size": [10, 10], "anchoredPosition": [0, 400]}},
        {"name": "Sponge", "rect": {"size": [200, 200], "anchoredPosition": [-500, -200]}, "scale": 0.8,
         "components": [{"type": "Image"}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}},
                        {"type": "Rigidbody2D"}, {"type": "ItemDrag", "fields": {)") +
         std::string(dragFields) + R"(}}]},
        {"name": "Brush", "rect": {"size": [200, 200], "anchoredPosition": [0, -200]}, "scale": 0.8,
         "components": [{"type": "Image"}, {"type": "ItemDragScript", "fields": {"draggingSpeed": 10,
                        "returnToStartPosition": true}}]},
        {"name": "Pliers", "rect": {"size": [200, 200], "anchoredPosition": [500, -200]}, "scale": 0.8,
         "components": [{"type": "Image"}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}},
                        {"type": "Rigidbody2D"},
                        {"type": "ItemDragScript", "fields": {"draggingSpeed": 10, "returnToStartPosition": true}},
                        {"type": "HoldItemOverItem"}]}]}]})";
}

// The world t is a member, so it exists before the constructor body and outlives the destructor
// body; both static resets therefore run while it is alive.
struct ToolPickUpTest : ::testing::Test {
  ToolPickUpTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
  }
  ~ToolPickUpTest() override {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
  // the calling test.
  void load(std::string_view dragFields = "") {
    t.addScene("Tools", toolsScene(dragFields));
    const pc::Status loaded = t.loadScene("Tools");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    t.frames(1);
  }
  // Counts since the world was made, so a test that presses several tools compares with a count
  // taken just before.
  int pickUps() const {
    const auto& e = t.soundEvents();
    return static_cast<int>(std::count(e.begin(), e.end(), pc::test::SoundEvent{"play", "PickUp"}));
  }
  pc::test::TestWorld t{fiftyFps()};
};

TEST_F(ToolPickUpTest, EveryKindOfToolIsHeardAndLiftedOnThePressAndSettlesBack) {
  load();
  for (const char* name : {"Sponge", "Brush", "Pliers"}) {
    SCOPED_TRACE(name);
    pc::SceneObject* tool = t.find(std::string("Canvas/") + name);
    ASSERT_NE(tool, nullptr);
    const int before = pickUps();
    t.press(pc::test::TestWorld::centreOf(*tool));  // one frame
    EXPECT_EQ(pickUps(), before + 1) << "heard in the frame of the press";
    float most = 0;
    // The lift rises and falls again, so the peak over these frames is kept instead of one sample.
    for (int frame = 0; frame < 5; ++frame) {
      t.frames(1);
      most = std::max(most, tool->localScale().x);
    }
    // The peak must pass 0.8 * 1.05 = 0.84, yet not exceed the full lift by more than rounding.
    EXPECT_GT(most, 0.8f * 1.05f) << "lifted within 6 frames";
    EXPECT_LE(most, 0.8f * ToolPickUp::kLiftScale + 1e-4f);
    t.release();
    // With the frames already run this goes past the lift's whole length, so exact equality can be
    // asked for.
    t.seconds(ToolPickUp::kLiftSeconds);
    EXPECT_EQ(tool->localScale(), (pc::Vec3{0.8f, 0.8f, 0.8f})) << "back at its own scale";
  }
}

TEST_F(ToolPickUpTest, TheLiftGivesWayToTheToolsOwnGrabScale) {
  load(R"("scaleWhenGrabbed": true, "scaleVector": [1.5, 1.5, 1])");
  pc::SceneObject* sponge = t.find("Canvas/Sponge");
  const pc::Vec2 at = pc::test::TestWorld::centreOf(*sponge);
  t.press(at);
  t.frames(2);
  // The grab scale replaces the tool's scale and does not multiply it: 1.5 is expected, not 0.8 *
  // 1.5 = 1.2.
  t.move(at + pc::Vec2{0, 40});  // the drag begins and sets the grab scale
  // Waiting out the lift matters, because a lift that wrote its resting scale at the end would put
  // 0.8 back here.
  t.seconds(ToolPickUp::kLiftSeconds);
  EXPECT_EQ(sponge->localScale(), (pc::Vec3{1.5f, 1.5f, 1})) << "the lift left the grab scale alone";
}

TEST_F(ToolPickUpTest, AToolThatCannotBeTakenStaysSilent) {
  load(R"("isDraggable": false)");
  pc::SceneObject* sponge = t.find("Canvas/Sponge");
  t.tap(pc::test::TestWorld::centreOf(*sponge));
  t.frames(6);
  // Zero needs no earlier count, since each test has a new world.
  EXPECT_EQ(pickUps(), 0);
  EXPECT_EQ(sponge->localScale(), (pc::Vec3{0.8f, 0.8f, 0.8f}));
}

}  // namespace
}  // namespace game::test
