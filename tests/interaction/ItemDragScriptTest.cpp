/*
 * Drives one draggable tool with pointer input, pauses and direct field writes, and checks where
 * it goes and which callbacks it raises. toolScene writes the scene, with the tool's begin and end
 * events bound to an InteractionProbe that counts them; load runs it for one frame and notes the
 * tool's home. Most of the cases turn on two flags of the script, isHoldingItem and
 * returningToStartPosition, which together decide whether a press is accepted.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InteractionFixture.h"
#include "interaction/ItemDragScript.h"

namespace game::test {
namespace {

// A 200 px tool resting at world (460, 240) under a canvas whose top line is at y 940.
std::string toolScene(std::string_view fields, std::string_view name = "Brush", bool withTopLimit = true) {
  // The tool starts at scale 0.8, different from both 1 and the grabbed 1.2, so the tests can tell
  // a scale that was set from one that was multiplied or restored.
  std::string s =
      R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [)";
  if (withTopLimit) s += R"({"name": "TopLimit", "rect": {"size": [10, 10], "anchoredPosition": [0, 400]}},)";
  // The array for onEndDrag is left open here and closed by the conditional below, which also adds
  // the separating comma when there are extra fields; fields therefore must not begin with a
  // comma.
  s += R"({"name": ")" + std::string(name) + R"(", "rect": {"size": [200, 200], "anchoredPosition": [-500, -300]},
            "scale": 0.8,
            "components": [{"type": "Image"}, {"type": "ItemDragScript", "fields": {"draggingSpeed": 10,
              "onBeginDrag": [{"target": "Canvas/Probe", "component": "InteractionProbe", "operation": "Note", "arg": "begin"}],
              "onEndDrag": [{"target": "Canvas/Probe", "component": "InteractionProbe", "operation": "Note", "arg": "end"})" +
       (fields.empty() ? "]" : "], " + std::string(fields)) + R"(}}],
            "children": [{"name": "InactiveAnimationHolder"}, {"name": "ActiveAnimationHolder", "active": false}]},
          {"name": "Probe", "components": [{"type": "InteractionProbe"}]}]}]})";
  return s;
}

struct ItemDragScriptTest : ::testing::Test {
  pc::test::TestWorld t{fiftyFps()};
  ItemDragScript* tool = nullptr;
  InteractionProbe* probe = nullptr;
  pc::Vec3 home;

  // name has to be the one given to toolScene, since the tool is looked up by it. home is the
  // local position before any press, which is what the glide tests compare with.
  void load(const std::string& scene, std::string_view name = "Brush") {
    t.addScene("Tools", scene);
    ASSERT_TRUE(t.loadScene("Tools").ok());
    t.frames(1);
    tool = t.find("Canvas/" + std::string(name))->getComponent<ItemDragScript>();
    probe = t.find("Canvas/Probe")->getComponent<InteractionProbe>();
    home = tool->object().localPosition();
  }
  pc::SceneObject& object() { return tool->object(); }
  // Aims at the tool's current centre, so it also catches one that is part-way through a glide.
  void pressTool() { t.press(pc::test::TestWorld::centreOf(object())); }
  bool child(std::string_view name) { return object().findChild(name)->activeSelf(); }
  // The glide ends at the original x and y but at depth 10, whatever depth the tool had before.
  pc::Vec3 restingPlace() const { return {home.x, home.y, 10}; }
};

// scaleVector replaces the scale and does not multiply it: the result is 1.2, not 0.8 * 1.2 =
// 0.96.
TEST_F(ItemDragScriptTest, PressHoldsSwapsAndScalesTheTool) {
  load(toolScene(R"("scaleWhenGrabbed": true, "scaleVector": [1.2, 1.2, 1], "swapGraphicsOnbeginDrag": true)"));
  pressTool();
  EXPECT_TRUE(tool->isHoldingItem);
  EXPECT_EQ(probe->count("begin"), 1);
  EXPECT_EQ(object().localScale(), (pc::Vec3{1.2f, 1.2f, 1}));
  EXPECT_FALSE(child("InactiveAnimationHolder"));
  EXPECT_TRUE(child("ActiveAnimationHolder"));
}

// The target is the finger plus the offset, (1000, 600) + (0, 50) = (1000, 650), at depth 100
// while held. The first check comes right after the move, when the tool must still be more than 50
// units away.
TEST_F(ItemDragScriptTest, FollowsTheFingerSmoothlyWithItsOffset) {
  load(toolScene(R"("offsetVector": [0, 50, 0])"));
  pressTool();
  t.move(1000, 600);
  const pc::Vec3 early = object().position();
  EXPECT_GT(pc::Vec3::distance(early, {1000, 650, 100}), 50.0f) << "smoothed, not a jump";
  t.seconds(2);
  EXPECT_NEAR(object().position().x, 1000, 0.5f);
  EXPECT_NEAR(object().position().y, 650, 0.5f);
  EXPECT_NEAR(object().position().z, 100, 0.5f);
}

// The tool's name is the only difference between the scenes of the two cases, so the limit depends
// on it: 940 is TopLimit's own height (540 + 400), and "Item6" stops 50 lower.
struct LimitCase {
  const char* name;
  float limitY;
};
// Makes GoogleTest show the case by name in its messages instead of as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class TopLine : public ItemDragScriptTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TopLine, KeepsTheHeldToolBelowIt) {
  load(toolScene("", GetParam().name), GetParam().name);
  pressTool();
  // A finger at 1075 is above both limits, so y has to stop while x carries on to 1300.
  t.move(1300, 1075);
  t.seconds(3);
  EXPECT_NEAR(object().position().x, 1300, 0.5f) << "x follows";
  EXPECT_NEAR(object().position().y, GetParam().limitY, 0.5f);
}

// The last argument builds the test name suffix, which GoogleTest requires to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TopLine, ::testing::Values(LimitCase{"Brush", 940}, LimitCase{"Item6", 890}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Fixes what happens at the release and what waits for arrival: the hold, the end callback and the
// scale change at once, while the graphics swap back only when the glide is over.
TEST_F(ItemDragScriptTest, ReleaseGlidesHomeToDepthTenAndRestoresUnitScale) {
  load(toolScene(R"("returnToStartPosition": true, "scaleWhenGrabbed": true, "scaleVector": [1.2, 1.2, 1],
                    "swapGraphicsOnbeginDrag": true)"));
  pressTool();
  t.move(1200, 700);
  t.seconds(0.5);
  t.release();
  EXPECT_FALSE(tool->isHoldingItem);
  EXPECT_TRUE(tool->returningToStartPosition);
  EXPECT_EQ(probe->count("end"), 1);
  EXPECT_EQ(object().localScale(), pc::Vec3::one()) << "unit scale, not the 0.8 it had before the press";
  EXPECT_TRUE(child("ActiveAnimationHolder")) << "swapped back only on arrival";
  t.seconds(0.2);
  EXPECT_GT(pc::Vec3::distance(object().localPosition(), restingPlace()), 0.3f) << "still on its way";
  t.seconds(5);
  // Compared exactly: the glide must finish on the resting place itself, not just close to it.
  EXPECT_EQ(object().localPosition(), restingPlace());
  EXPECT_FALSE(tool->returningToStartPosition);
  EXPECT_TRUE(child("InactiveAnimationHolder"));
  EXPECT_FALSE(child("ActiveAnimationHolder"));
}

TEST_F(ItemDragScriptTest, APressDuringTheGlideHomeTakesTheToolWhichStillBelongsHome) {
  load(toolScene(R"("returnToStartPosition": true)"));
  pressTool();
  t.move(1200, 700);
  t.seconds(0.5);
  t.release();
  // Two frames are enough for the glide to be under way but not finished, which the next check
  // confirms.
  t.frames(2);
  ASSERT_TRUE(tool->returningToStartPosition);
  pressTool();  // catches the tool on its way home
  EXPECT_TRUE(tool->isHoldingItem);
  EXPECT_FALSE(tool->returningToStartPosition);
  EXPECT_EQ(probe->count("begin"), 2);
  t.move(1300, 300);
  t.seconds(1);
  EXPECT_NEAR(object().position().x, 1300, 1.0f) << "it follows the finger";
  t.release();
  EXPECT_EQ(probe->count("end"), 2) << "the second drag ends too";
  t.seconds(5);
  EXPECT_EQ(object().localPosition(), restingPlace()) << "home is where it was first picked up";
}

// The same flag is set as in the test before, yet here the press is refused. The difference is who
// started the glide: there the player's release did, here the fields are written from outside
// while the finger is still down.
TEST_F(ItemDragScriptTest, AGlideOthersStartedIgnoresPressesAndTheirReleaseRaisesNothing) {
  load(toolScene(R"("returnToStartPosition": true)"));
  pressTool();
  t.move(1200, 700);
  t.seconds(0.5);
  // A hold-over tool lets go of it on its target while the finger is still down.
  tool->isHoldingItem = false;
  tool->returningToStartPosition = true;
  t.release();
  EXPECT_EQ(probe->count("end"), 0) << "a glide was pending";
  t.frames(2);
  pressTool();
  EXPECT_FALSE(tool->isHoldingItem);
  EXPECT_EQ(probe->count("begin"), 1);
  t.release();
  EXPECT_EQ(probe->count("end"), 0);

  // Arrival clears the flag, and from then on presses are accepted again.
  t.seconds(5);
  ASSERT_FALSE(tool->returningToStartPosition);
  pressTool();
  EXPECT_TRUE(tool->isHoldingItem) << "arrived: it can be taken again";
  EXPECT_EQ(probe->count("begin"), 2);
}

// A release sets returningToStartPosition even when the tool has no glide configured. No glide
// runs to clear it, so the tool refuses presses until someone sends SetReturningToStartPosition
// with false.
TEST_F(ItemDragScriptTest, WithoutGlideTheToolWaitsWhereItWasLeftUntilReleasedByOthers) {
  load(toolScene(""));
  pressTool();
  t.move(1200, 700);
  t.seconds(1);
  t.release();
  const pc::Vec3 left = object().position();
  t.seconds(1);
  EXPECT_EQ(object().position(), left);
  EXPECT_TRUE(tool->returningToStartPosition);
  pressTool();
  EXPECT_FALSE(tool->isHoldingItem);
  // Ends the refused press, so that the one after the message is a new press.
  t.release();
  ASSERT_TRUE(object().sendMessage("SetReturningToStartPosition", false));
  pressTool();
  EXPECT_TRUE(tool->isHoldingItem);
}

// The finger is never lifted in this test, so the drop comes from the pause alone. The scale is
// reset at once as on a release, but the end callback is not raised.
TEST_F(ItemDragScriptTest, PauseDropsTheHeldToolAndItGlidesHomeAfterResuming) {
  load(toolScene(R"("returnToStartPosition": true, "scaleWhenGrabbed": true, "scaleVector": [1.2, 1.2, 1])"));
  pressTool();
  t.move(1200, 700);
  t.seconds(0.5);
  t.pause();
  EXPECT_FALSE(tool->isHoldingItem);
  EXPECT_TRUE(tool->returningToStartPosition);
  EXPECT_EQ(object().localScale(), pc::Vec3::one());
  t.resume();
  EXPECT_EQ(probe->count("end"), 0) << "pausing raises no callback";
  t.seconds(5);
  EXPECT_EQ(object().localPosition(), restingPlace());
  EXPECT_FALSE(tool->returningToStartPosition);
}

TEST_F(ItemDragScriptTest, ResumingWithoutAPauseLeavesTheToolFree) {
  load(toolScene(R"("returnToStartPosition": true)"));
  // Calls the handler directly with the resume value. If it set the returning flag without an
  // earlier pause, the press below would be refused.
  tool->OnApplicationPause(false);
  EXPECT_FALSE(tool->returningToStartPosition);
  pressTool();
  EXPECT_TRUE(tool->isHoldingItem);
}

// Disabling in mid-drag leaves the tool where it is instead of sending it home, and the later
// press must not add to the one begin already counted.
TEST_F(ItemDragScriptTest, DisabledToolNeitherTakesPressesNorMoves) {
  load(toolScene(R"("returnToStartPosition": true)"));
  pressTool();
  t.move(1200, 700);
  tool->setEnabled(false);
  const pc::Vec3 frozen = object().position();
  t.seconds(1);
  EXPECT_EQ(object().position(), frozen);
  t.release();
  pressTool();
  EXPECT_EQ(probe->count("begin"), 1);
}

// Without the object topLimit.y stays 0, and the clamp then holds the tool at y 0 although the
// finger is at 600. The error must appear exactly once.
TEST_F(ItemDragScriptTest, MissingTopLimitIsLoggedAndKeepsTheToolAtTheBottom) {
  load(toolScene("", "Brush", false));
  EXPECT_EQ(errorCount(t, "TopLimit"), 1);
  EXPECT_EQ(tool->topLimit.y, 0);
  pressTool();
  t.move(1000, 600);
  t.seconds(3);
  EXPECT_NEAR(object().position().y, 0, 0.5f);
}

}  // namespace
}  // namespace game::test
