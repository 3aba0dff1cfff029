/*
 * Loads a small carousel scene into a simulated world and checks how the snap controller lays it
 * out, glides between elements and greys its step buttons. carousel() builds the scene text for a
 * row or a column; open() loads it and stores the pointers that the other helpers rely on, so it
 * has to run before them. The tests then tap, drag or call the controller directly, let simulated
 * time pass and compare positions and states. Most distances follow from one pitch: a 200 cell
 * plus 20 of spacing puts neighbours 220 apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "selection/ScrollRectSnapController.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

// A view with three cells of 200 x 200, 20 apart, and the two step buttons.
std::string carousel(bool row) {
  // The gap is set only on the axis the list runs along, so a wrong choice of axis in the
  // controller would show up as a pitch of 200 instead of 220.
  const std::string spacing = row ? "[20, 0]" : "[0, 20]";
  return R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
    {"name": "View", "rect": {"size": [500, 500]}, "components": [
      {"type": "Image", "fields": {"color": "#FFFFFF00"}},
      {"type": "ScrollRect", "fields": {"content": "Canvas/View/Content"}}],
     "children": [{"name": "Content", "rect": {"size": [100, 100]}, "components": [
       {"type": "GridLayoutGroup", "fields": {"cellSize": [200, 200], "spacing": )" +
         spacing + R"(}},
       {"type": "ScrollRectSnapController", "fields": {"lerpingSpeed": 0.2, "focusedElementScale": 1,
         "unfocusedElementsScale": 0.5, "horizontalList": )" +
         (row ? "true" : "false") + R"(,
         "backwardButton": "Canvas/Back", "forwardButton": "Canvas/Forward"}}],
       "children": [{"name": "E0"}, {"name": "E1"}, {"name": "E2"}]}]},
    {"name": "Back", "position": [-500, -400], "rect": {"size": [160, 160]}, "components": [{"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Canvas/View/Content", "component": "ScrollRectSnapController",
        "operation": "BackwardButtonPressed"}]}}]},
    {"name": "Forward", "position": [500, -400], "rect": {"size": [160, 160]}, "components": [{"type": "Image"},
      {"type": "Button", "fields": {"onClick": [{"target": "Canvas/View/Content", "component": "ScrollRectSnapController",
        "operation": "ForwardButtonPressed"}]}}]}]}]})";
}

class ScrollRectSnapControllerTest : public ::testing::Test {
 protected:
  // Returns void because ASSERT_TRUE can only be used in a function without a return value. A
  // failed load leaves content and snap null.
  void open(bool row = true) {
    t.addScene("Carousel", carousel(row));
    const pc::Status s = t.loadScene("Carousel");
    ASSERT_TRUE(s.ok()) << s.error();
    content = t.find("Canvas/View/Content");
    snap = content->getComponent<ScrollRectSnapController>();
    horizontal = row;
  }
  // Position on the axis that scrolls, so row and column tests can share the same checks.
  float along() const { return horizontal ? content->localPosition().x : content->localPosition().y; }
  // Two seconds outlast both the 0.4 s button lock and a full glide of one step, so the state read
  // afterwards is at rest.
  void settle() { t.seconds(2); }
  float scaleOf(const char* element) { return t.find(std::string("Canvas/View/Content/") + element)->localScale().x; }
  float alpha(const char* button) {
    return t.find(std::string("Canvas/") + button)->getComponent<pc::Image>()->color.a;
  }
  bool interactable(const char* button) {
    return t.find(std::string("Canvas/") + button)->getComponent<pc::Button>()->interactable;
  }

  TestWorld t;
  // Borrowed from the loaded scene and filled in by open(); they are null until then.
  pc::SceneObject* content = nullptr;
  ScrollRectSnapController* snap = nullptr;
  bool horizontal = true;
};

TEST_F(ScrollRectSnapControllerTest, ARowOfThreeIsLaidOutOneCellAtATime) {
  open();
  // The middle of three elements sits at 0 and its neighbours one pitch of 200 + 20 away on either
  // side.
  EXPECT_EQ(snap->snapPositions, (std::vector<float>{220, 0, -220}));
  // Half the pitch: 220 / 2 = 110, the reach of a snap window on each side of its position.
  EXPECT_FLOAT_EQ(snap->currentCharCheckTemp, 110);
  // Three cells and two gaps: 3 x 200 + 2 x 20 = 640. The anchored position below takes off two
  // more gaps, 640 - 40 = 600.
  EXPECT_EQ(content->sizeDelta(), (pc::Vec2{640, 200}));
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 600) << "content width less twice the spacing";
  EXPECT_EQ(t.find("Canvas/View")->sizeDelta(), (pc::Vec2{200, 200})) << "the view shows exactly one cell";
  auto* scroll = t.find("Canvas/View")->getComponent<pc::ScrollRect>();
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  auto* grid = content->getComponent<pc::GridLayoutGroup>();
  EXPECT_EQ(grid->startAxis, pc::GridLayoutGroup::Axis::Vertical);
  EXPECT_EQ(grid->constraint, pc::GridLayoutGroup::Constraint::FixedRowCount);
  EXPECT_EQ(grid->constraintCount, 1);
  ASSERT_EQ(snap->listOfCharacters.size(), 3u);
  EXPECT_EQ(scaleOf("E0"), 1.0f);
  EXPECT_EQ(scaleOf("E1"), 0.5f);
  EXPECT_EQ(scaleOf("E2"), 0.5f);
}

TEST_F(ScrollRectSnapControllerTest, TheGridsOwnSettingsWinWhenItHasThem) {
  std::string json = carousel(true);
  // A replace of length 0 inserts the text. The lerpingSpeed key occurs only in the controller's
  // fields, so the competing sizes land there and leave the grid's 200 and 20 untouched.
  json.replace(json.find("\"lerpingSpeed\""), 0, "\"cellSizeX\": 50, \"cellSizeY\": 50, \"spacing\": 7, ");
  t.addScene("Carousel", json);
  ASSERT_TRUE(t.loadScene("Carousel").ok());
  auto* s = t.find("Canvas/View/Content")->getComponent<ScrollRectSnapController>();
  EXPECT_EQ(s->cellSizeX, 200);
  EXPECT_EQ(s->cellSizeY, 200);
  EXPECT_EQ(s->spacing, 20);
}

TEST_F(ScrollRectSnapControllerTest, ItSettlesOnTheFirstElementWithTheBackwardButtonGreyed) {
  open();
  settle();
  EXPECT_EQ(along(), 220.0f);
  EXPECT_EQ(snap->currentCharacter, 0);
  EXPECT_FALSE(snap->lerping);
  EXPECT_FLOAT_EQ(alpha("Back"), 0.3f);
  EXPECT_FALSE(interactable("Back"));
  EXPECT_FLOAT_EQ(alpha("Forward"), 1.0f);
  EXPECT_TRUE(interactable("Forward"));
}

TEST_F(ScrollRectSnapControllerTest, AStepCoversAFifthOfTheRemainingWayEachFrameAndEndsExactly) {
  open();
  settle();
  t.tapObject("Canvas/Forward");
  EXPECT_TRUE(snap->buttonPressed);
  EXPECT_EQ(snap->newLerpPosition, (pc::Vec3{0, 0, 0}));
  // One step covers 0.2 of the 220 still to go: 220 - 44 = 176. That is still inside the window
  // around 220, so element 0 remains current.
  EXPECT_NEAR(along(), 176.0f, 1e-3) << "the first frame already moved";
  EXPECT_EQ(snap->currentCharacter, 0) << "the current element follows the content while it moves";
  int frames = 0;
  // The cap of 100 frames keeps a glide that never ends from hanging the test.
  while (snap->lerping && frames < 100) {
    const float before = along();
    t.frames(1);
    ++frames;
    // The closing frame is left out of the ratio check because it jumps to the target instead of
    // covering a fifth of the rest.
    if (snap->lerping) {
      EXPECT_NEAR(along(), before * 0.8f, 1e-3) << "frame " << frames;
    }
  }
  EXPECT_EQ(along(), 0.0f) << "within 1.0 it snaps exactly";
  // From 176, the remaining distance first falls below 1 after 24 steps (176 x 0.8^24 is about
  // 0.83), so 15 is a loose lower bound that still rules out an instant jump.
  EXPECT_GT(frames, 15);
  EXPECT_EQ(snap->currentCharacter, 1);
  t.frames(1);
  EXPECT_EQ(scaleOf("E1"), 1.0f);
  EXPECT_EQ(scaleOf("E0"), 0.5f);
  EXPECT_EQ(scaleOf("E2"), 0.5f);
  EXPECT_TRUE(interactable("Back"));
  EXPECT_TRUE(interactable("Forward"));
}

TEST_F(ScrollRectSnapControllerTest, TwoQuickTapsStepOneElementAndTheLockEndsAfterFourTenths) {
  open();
  settle();
  t.tapObject("Canvas/Forward");
  // This tap falls inside the lock set by the first one, so it must not add a second step.
  t.tapObject("Canvas/Forward");
  settle();
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_EQ(along(), 0.0f);
  EXPECT_FALSE(snap->buttonPressed);

  t.tapObject("Canvas/Forward");
  // Checks both sides of the 0.4 s lock: 0.35 s is just before its end, and the further 0.1 s
  // reaches 0.45 s.
  t.seconds(0.35);
  EXPECT_TRUE(snap->buttonPressed);
  t.seconds(0.1);
  EXPECT_FALSE(snap->buttonPressed);
  settle();
  EXPECT_EQ(snap->currentCharacter, 2);
  EXPECT_EQ(along(), -220.0f);
  EXPECT_FLOAT_EQ(alpha("Forward"), 0.3f) << "the last element greys the forward button";
  EXPECT_FALSE(interactable("Forward"));
  // Called directly because the greyed button no longer takes taps; the operation itself has to
  // refuse to go past the last element.
  snap->ForwardButtonPressed();
  EXPECT_EQ(snap->currentCharacter, 2) << "no step past the end";

  t.tapObject("Canvas/Back");
  settle();
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_EQ(along(), 0.0f);
}

TEST_F(ScrollRectSnapControllerTest, InAColumnForwardMovesToTheNextElementAndMakesItCurrent) {
  open(false);
  EXPECT_EQ(snap->snapPositions, (std::vector<float>{220, 0, -220}));
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, -600);
  auto* scroll = t.find("Canvas/View")->getComponent<pc::ScrollRect>();
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_TRUE(scroll->vertical);
  settle();
  // A column runs against the sign of a row: element 0 rests at -220 and stepping forward raises
  // y, from -220 to 0 and then to 220.
  EXPECT_EQ(along(), -220.0f) << "element 0 is centred at the last snap position";
  EXPECT_EQ(snap->currentCharacter, 0);
  EXPECT_FALSE(interactable("Back"));
  EXPECT_TRUE(interactable("Forward"));

  t.tapObject("Canvas/Forward");
  EXPECT_EQ(snap->newLerpPosition.y, 0.0f);
  settle();
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_EQ(along(), 0.0f);
  EXPECT_EQ(scaleOf("E1"), 1.0f);

  t.seconds(0.5);
  t.tapObject("Canvas/Forward");
  settle();
  EXPECT_EQ(snap->currentCharacter, 2);
  EXPECT_EQ(along(), 220.0f);
  EXPECT_FALSE(interactable("Forward"));
  EXPECT_TRUE(interactable("Back"));
}

TEST_F(ScrollRectSnapControllerTest, ADragThatSlowsDownSnapsToTheNearestElement) {
  open();
  settle();
  const pc::Vec2 centre = TestWorld::centreOf(*t.find("Canvas/View"));
  t.press(centre);
  // Thirty moves of 5 make a drag of 150, taking the content from 220 to about 70. Small steps let
  // the scroll view track the finger as in a real drag.
  for (int i = 1; i <= 30; ++i) t.move(centre + pc::Vec2{-5.0f * static_cast<float>(i), 0});
  EXPECT_TRUE(snap->holdingRect);
  EXPECT_NEAR(along(), 70.0f, 1.0f) << "the content follows the finger";
  t.release();
  EXPECT_FALSE(snap->holdingRect);
  settle();
  EXPECT_FALSE(snap->lerping);
  const float p = along();
  // How far the content coasts after release decides between these two positions, so either is
  // accepted, but it must be hit exactly.
  ASSERT_TRUE(p == 0.0f || p == -220.0f) << p;
  EXPECT_EQ(snap->currentCharacter, p == 0.0f ? 1 : 2);
  // Leftover velocity would push the content off its snap position again.
  EXPECT_EQ(t.find("Canvas/View")->getComponent<pc::ScrollRect>()->velocity, (pc::Vec2{0, 0}));
}

TEST_F(ScrollRectSnapControllerTest, APositionInNoWindowLeavesTheCurrentElementAlone) {
  open();
  settle();
  content->setLocalPosition({900, 0, 0});  // far past the first snap window
  snap->SetCurrentCharacter();
  EXPECT_EQ(snap->currentCharacter, 0);
  // Set to 2 by hand so that leaving it alone differs from a reset to 0; no window reaches 900, as
  // the outermost ends at 220 + 110 = 330.
  snap->currentCharacter = 2;
  snap->SetLerpPositionToClosestSnapPoint();
  EXPECT_EQ(snap->currentCharacter, 2);
  // -5 lies within 110 of 0, so the closest point is the middle element's and the target becomes
  // 0.
  content->setLocalPosition({-5, 0, 0});
  snap->SetLerpPositionToClosestSnapPoint();
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_TRUE(snap->lerping);
  EXPECT_EQ(snap->newLerpPosition, (pc::Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace game
