// The hold-over tool worked through real presses, moves and contacts: target picking, hold and
// rub work, the fade, the indicator marks, "NextPhase" once, and the drop-mode actions.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "HoldItemFixture.h"
#include "platform/ui/Image.h"
#include "support/TempDir.h"

namespace game::test {
namespace {

// Equal limits of 4 keep all four candidates, so a test can name a spot and rely on it being a
// target. A spot takes progressTime / itemsProgressSpeed = 1 s of work.
constexpr const char* kHold =
    R"("targetItemsCountMin": 4, "targetItemsCountMax": 4, "progressTime": 1, "itemsProgressSpeed": 1, "fadeout": true)";

std::string holdTool(std::string_view more = "") {
  return std::string(kHold) + (more.empty() ? "" : ", " + std::string(more));
}

// i is the number in the scene name, not a place in targetItems, whose order comes from the draw.
float dirtAlpha(pc::test::TestWorld& t, int i) {
  return t.find("Canvas/Dirt" + std::to_string(i))->getComponent<pc::Image>()->color.a;
}

TEST_F(HoldItemTest, PicksBetweenMinimumAndOneBelowMaximumAndDestroysTheRest) {
  std::set<std::size_t> counts;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    pc::test::TestWorldOptions options = fiftyFps();
    options.seed = seed;
    // The seed is an option given when a world is built, so the fixture's t cannot serve here and
    // each seed gets a world of its own.
    pc::test::TestWorld w(std::move(options));
    w.addScene("Station",
               holdScene(R"("targetItemsCountMin": 2, "targetItemsCountMax": 4, "progressTime": 1, "fadeout": true)"));
    ASSERT_TRUE(w.loadScene("Station").ok());
    w.frames(1);
    auto* h = w.find("Canvas/Tray/Tool")->getComponent<HoldItemOverItem>();
    const std::size_t n = h->targetItems.size();
    counts.insert(n);
    EXPECT_TRUE(n == 2 || n == 3) << n;
    // The lists are parallel: entry i of the progress, done flag, mark and dirt belongs to target
    // i. Their lengths are asserted first because the loop below indexes them all with the same i.
    ASSERT_EQ(h->progressTimeByItem.size(), n);
    ASSERT_EQ(h->itemsDone.size(), n);
    ASSERT_EQ(h->indicatorImagesObjects.size(), n);
    ASSERT_EQ(h->fadeoutImages.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::string spot = h->targetItems[i]->name();
      EXPECT_EQ(h->indicatorImagesObjects[i]->name(), "Mark" + spot.substr(4)) << "marks follow the same draws";
      EXPECT_EQ(h->fadeoutImages[i]->object().name(), "Dirt" + spot.substr(4));
      EXPECT_EQ(h->progressTimeByItem[i], 1);
      EXPECT_FALSE(h->itemsDone[i]);
    }
    int spotsLeft = 0;
    for (int i = 0; i < 4; ++i) spotsLeft += w.find("Canvas/Spot" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(spotsLeft, static_cast<int>(n)) << "the candidates not picked are destroyed";
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{2, 3})) << "both counts occur, never the maximum";

  // The maximum is otherwise left out, as 2 to 4 gave 2 or 3, but equal limits give exactly that
  // count.
  load(holdScene(R"("targetItemsCountMin": 3, "targetItemsCountMax": 3, "progressTime": 1)"));
  EXPECT_EQ(tool->targetItems.size(), 3u);
  EXPECT_EQ(tool->targetIndices.size(), 3u);
}

class StillFinger : public HoldItemTest, public ::testing::WithParamInterface<bool> {};

// The rest of 1.5 s alone exceeds the 1 s of work a spot needs, so hold mode must finish it. With
// the same input, rub mode must not, because the tool is no longer moving.
TEST_P(StillFinger, HoldModeWorksUnderItAndRubModeDoesNot) {
  const bool rubMode = GetParam();
  load(holdScene(holdTool(rubMode ? R"("rub": true)" : "")));
  carryTo("Spot1");
  t.seconds(1.5);  // the finger rests on the spot
  const int i = tool->TargetIndex(t.find("Canvas/Spot1"));
  ASSERT_GE(i, 0);
  EXPECT_EQ(tool->itemsDone[static_cast<std::size_t>(i)], !rubMode);
  if (rubMode) {
    // Work counts down from 1, so a value above 0.8 means that less than 0.2 was taken, by the
    // upward move onto the spot.
    EXPECT_GT(tool->progressTimeByItem[static_cast<std::size_t>(i)], 0.8f) << "only the arrival counted";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, StillFinger, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "Rub" : "Hold"); });

TEST_F(HoldItemTest, RubCountsOnlyMotionRightOrUp) {
  load(holdScene(holdTool(R"("rub": true)")));
  carryTo("Spot2");
  const auto at = static_cast<std::size_t>(tool->TargetIndex(t.find("Canvas/Spot2")));
  // Lets the tool come to rest, so that the tail of its upward arrival is not counted after the
  // value is read.
  t.seconds(0.5);
  const float before = tool->progressTimeByItem[at];
  for (int k = 0; k < 20; ++k)
    t.move(1300 - static_cast<float>(k) * 2, 600 - static_cast<float>(k) * 2);  // left and down
  EXPECT_EQ(tool->progressTimeByItem[at], before) << "left and down never count";
  // The first of these steps goes from (1262, 562) to (1260, 560), still left and down; the other
  // 19 go right by 2 px. The tool stays at most 40 px off the centre on either axis, so contact
  // with the spot is kept.
  for (int k = 0; k < 20; ++k) t.move(1260 + static_cast<float>(k) * 2, 560);  // right
  EXPECT_LT(tool->progressTimeByItem[at], before - 0.3f);
}

TEST_F(HoldItemTest, DirtFadesByTheWorkOverProgressTimeDownToHalfThenVanishes) {
  load(holdScene(
      R"("targetItemsCountMin": 4, "targetItemsCountMax": 4, "progressTime": 4, "itemsProgressSpeed": 2, "fadeout": true)"));
  carryTo("Spot0");
  const double arrived = t->time().time;
  (void)arrived;
  const auto at = static_cast<std::size_t>(tool->TargetIndex(t.find("Canvas/Spot0")));
  // Each physics step of 0.02 s takes 2 x 0.02 = 0.04 of work and 0.04 / 4 = 0.01 of alpha.
  const float work = 4 - tool->progressTimeByItem[at];
  EXPECT_NEAR(dirtAlpha(t, 0), 1 - work / 4, 1e-4f);
  // Half the alpha is gone after 4 / 2 = 2 of work, which is 1 s, so after 1.2 s the fade has
  // stopped. The spot itself needs 4 / 2 = 2 s: carryTo's last 0.3 s and this 1.2 s fall short of
  // it, and the further second below goes past it.
  t.seconds(1.2);
  EXPECT_NEAR(dirtAlpha(t, 0), 0.49f, 1e-3f) << "stops at the first alpha below 0.5";
  EXPECT_FALSE(tool->itemsDone[at]);
  t.seconds(1);
  EXPECT_TRUE(tool->itemsDone[at]);
  EXPECT_EQ(dirtAlpha(t, 0), 0) << "gone when the spot is finished";
  EXPECT_EQ(dirtAlpha(t, 1), 1) << "the other spots are untouched";
}

TEST_F(HoldItemTest, IndicatorMarksShowTheOpenSpotsWhileHeld) {
  load(holdScene(holdTool()));
  t.pressObject("Canvas/Tray/Tool");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(shown("Canvas/Mark" + std::to_string(i))) << i;
  // The tool is already held, so carryTo goes on from the tray without a second press.
  carryTo("Spot3");
  t.seconds(1.2);
  EXPECT_FALSE(shown("Canvas/Mark3")) << "hidden as soon as its spot is finished";
  EXPECT_TRUE(shown("Canvas/Mark0"));
  t.release();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(shown("Canvas/Mark" + std::to_string(i))) << i;
  t.seconds(2);
  t.pressObject("Canvas/Tray/Tool");
  EXPECT_FALSE(shown("Canvas/Mark3")) << "a finished spot stays unmarked";
  EXPECT_TRUE(shown("Canvas/Mark1"));
}

TEST_F(HoldItemTest, ReleasedToolOverASpotMakesNoProgress) {
  load(holdScene(holdTool()));
  carryTo("Spot1");
  t.release();
  // With the return switched off the tool stays in contact, so the lack of progress can be put
  // down to the release and not to the tool having gone home. The 2 s that follow are twice what
  // the spot would need.
  ds->returnToStartPosition = false;  // it stays on the spot
  const auto at = static_cast<std::size_t>(tool->TargetIndex(t.find("Canvas/Spot1")));
  const float left = tool->progressTimeByItem[at];
  t.seconds(2);
  EXPECT_EQ(tool->progressTimeByItem[at], left);
}

TEST_F(HoldItemTest, NextPhaseIsSentOnceWhenTheLastSpotIsFinished) {
  load(holdScene(R"("targetItemsCountMin": 3, "targetItemsCountMax": 3, "progressTime": 0.5, "itemsProgressSpeed": 1,
                   "playFinishedItemUsingParticle": true, "hideTargetGraphics": true)"));
  // The spots are visited in the drawn order, so k indexes itemsDone and targetItems alike.
  // Checking the count at the top of a pass shows that one or two finished spots do not send
  // NextPhase.
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(nextPhases(), 0) << k;
    carryTo(tool->targetItems[k]->name());
    t.seconds(0.8);
    EXPECT_TRUE(tool->itemsDone[k]);
    EXPECT_FALSE(tool->targetItems[k]->findChild("AnimationHolder")->activeSelf());
  }
  EXPECT_EQ(nextPhases(), 1);
  t.seconds(1);
  // The tool is still held and returns to a spot it has finished, for longer than the 0.5 s of
  // work; a spot worked twice would send NextPhase again.
  carryTo(tool->targetItems[0]->name());
  t.seconds(1);
  EXPECT_EQ(nextPhases(), 1) << "finished spots are not worked again";
  EXPECT_EQ(errorCount(t, ""), 0);
}

// --- drop mode ---

TEST_F(HoldItemTest, DropModeFinishesOnContactAndTheLastSendsNextPhaseAtOnce) {
  load(holdScene(R"("targetItemsCountMin": 2, "targetItemsCountMax": 2, "justDragToAppropriatePlace": true)"));
  carryTo(tool->targetItems[0]->name());
  EXPECT_TRUE(tool->itemsDone[0]);
  EXPECT_FALSE(tool->itemsDone[1]);
  EXPECT_EQ(nextPhases(), 0);
  carryTo(tool->targetItems[1]->name());
  // No time is added after carryTo, so the message has to go out with the contact itself, within
  // the carry.
  EXPECT_EQ(nextPhases(), 1);
  EXPECT_EQ(errorCount(t, ""), 0);
}

TEST_F(HoldItemTest, PopUpToolReleasesItselfOpensThePopUpFreezesTheTrayAndSendsNothing) {
  load(holdScene(R"("targetItemsCountMin": 1, "targetItemsCountMax": 1, "justDragToAppropriatePlace": true,
                   "opensPopup": true, "itemPopup": "Canvas/PopUps/Choice")"));
  carryTo(tool->targetItems[0]->name());
  EXPECT_TRUE(shown("Canvas/PopUps/Choice"));
  // The test never lifts the finger, so the hold can only have been ended by the tool.
  EXPECT_FALSE(ds->isHoldingItem) << "released: it no longer follows the finger";
  EXPECT_TRUE(ds->returningToStartPosition);
  EXPECT_TRUE(tool->itemsDone[0]);
  EXPECT_EQ(nextPhases(), 0) << "the pop-up's owner sends it";
  t.seconds(0.1);
  EXPECT_FALSE(ds->enabled());
  // Other has a drag script but no HoldItemOverItem, so being switched off shows that the freeze
  // reaches its siblings in the tray.
  EXPECT_FALSE(t.find("Canvas/Tray/Other")->getComponent<ItemDragScript>()->enabled()) << "the whole tray";
}

TEST_F(HoldItemTest, PanelToolOpensThePanelAndFreezesTheTrayAfterFourTenths) {
  load(holdScene(R"("targetItemsCountMin": 1, "targetItemsCountMax": 1, "justDragToAppropriatePlace": true,
                   "justOpensPopup": true, "opensPanel": true, "itemPanel": "Canvas/PopUps/Panel")"));
  carryTo(tool->targetItems[0]->name());
  EXPECT_TRUE(shown("Canvas/PopUps/Panel"));
  EXPECT_FALSE(tool->itemsDone[0]) << "justOpensPopup leaves finishing to the panel's owner";
  // The contact came during carryTo's last 0.3 s, less than the 0.4 s delay, so dragging must
  // still be on here. Another 0.45 s goes past the delay wherever in that stretch the contact
  // fell.
  EXPECT_TRUE(ds->enabled());
  t.seconds(0.45);
  EXPECT_FALSE(ds->enabled());
}

class WaitingTool : public HoldItemTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WaitingTool, FinishesAfterTheWaitAndWithTheClockReportsLater) {
  struct Case {
    bool clock;
    double nextPhaseAt;  // seconds after the drop
  };
  // Both cases finish the spot after waitTime, 1 s. Without the clock NextPhase comes at that
  // moment; with it the message follows 4.9 - 1.0 = 3.9 s later.
  const Case c = GetParam() ? Case{true, 4.9} : Case{false, 1.0};
  {
    load(
        holdScene(std::string(R"("targetItemsCountMin": 1, "targetItemsCountMax": 1, "justDragToAppropriatePlace": true,
                   "needsWaitTime": true, "waitTime": 1, "buttonsHolder": "Canvas/PopUps/Panel/AnimationHolder/Body")") +
                  (c.clock ? R"(, "needsToShowClockAnimation": true)" : "")));
    // carryTo is not used because its closing 0.3 s would hide the moment of contact. The loop
    // below steps one frame at a time, so the start of the wait is known to a frame, and the 0.05
    // s tolerances allow two and a half.
    const pc::Vec2 to = spotCentre(tool->targetItems[0]->name());
    t.pressObject("Canvas/Tray/Tool");
    t.move(to.x, 200);
    t.seconds(0.4);
    t.move(to);
    while (!tool->alreadyWaiting && t->time().time < 5) t.frames(1);
    const double dropped = t->time().time;  // the frame whose physics step saw the contact
    ASSERT_TRUE(tool->alreadyWaiting);
    EXPECT_FALSE(tool->itemsDone[0]);
    EXPECT_FALSE(ds->isHoldingItem);
    t.seconds(0.5);
    EXPECT_FALSE(ds->enabled()) << "frozen while waiting";
    while (!tool->itemsDone[0] && t->time().time < dropped + 10) t.frames(1);
    EXPECT_NEAR(t->time().time - dropped, 1.0, 0.05) << "finished after waitTime";
    EXPECT_FALSE(tool->alreadyWaiting);
    while (nextPhases() == 0 && t->time().time < dropped + 10) t.frames(1);
    EXPECT_NEAR(t->time().time - dropped, c.nextPhaseAt, 0.05);
    t.seconds(1);
    EXPECT_TRUE(ds->enabled()) << "the tray moves again";
    // shown reads the object's own active flag, so it does not matter that Panel above Body is
    // hidden.
    EXPECT_TRUE(shown("Canvas/PopUps/Panel/AnimationHolder/Body")) << "controls back";
    EXPECT_EQ(nextPhases(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Clock, WaitingTool, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "WithClock" : "Plain"); });

TEST_F(HoldItemTest, GlidingToolStepsOntoTheSpotStaysTwoSecondsThenOpensThePopUp) {
  load(holdScene(R"("targetItemsCountMin": 1, "targetItemsCountMax": 1, "justDragToAppropriatePlace": true,
                   "opensPopup": true, "itemPopup": "Canvas/PopUps/Choice", "goesToAppropriatePositionAndAnimate": true)"));
  const std::string spotName = tool->targetItems[0]->name();
  const pc::Vec2 centre = spotCentre(spotName);
  t.pressObject("Canvas/Tray/Tool");
  t.move(centre.x, 200);
  t.seconds(0.4);
  // 30 px off the centre still overlaps the 150 px spot, but following the finger would leave the
  // tool there. Ending exactly on the centre must therefore come from the glide.
  t.move(centre.x + 30, 600);  // touches the spot off its centre
  while (!tool->activeGameobject && t->time().time < 5) t.frames(1);
  t.seconds(0.1);
  pc::SceneObject& self = tool->object();
  EXPECT_EQ(self.position().xy(), centre) << "snapped onto the spot";
  EXPECT_TRUE(ds->isHoldingItem) << "held by the glide, not by the finger";
  // isHoldingItem is still true, yet the tool must not follow the finger to (100, 100). 0.1 + 1.5
  // = 1.6 s is inside the two-second stay, and the 0.6 s added later makes 2.2 s, past it.
  t.move(100, 100);
  t.seconds(1.5);
  EXPECT_EQ(self.position().xy(), centre) << "stays while it animates";
  EXPECT_FALSE(shown("Canvas/PopUps/Choice"));
  t.seconds(0.6);
  EXPECT_TRUE(shown("Canvas/PopUps/Choice"));
  EXPECT_FALSE(ds->isHoldingItem);
  EXPECT_TRUE(ds->returnToStartPosition);
  t.seconds(0.1);
  EXPECT_FALSE(ds->enabled()) << "the tray stays frozen while the pop-up is open";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A prerequisite tool ("Tool") and its dependent ("Other", same candidates in the same order):
// the dependent works a spot only after the prerequisite finished it, and makes the prerequisite
// blink meanwhile. The prerequisite's state machine comes from a folder of this test's own.
struct DependentTools : ::testing::Test {
  // Declared before t, so it is destroyed after it and the folder outlives the world that uses it
  // as its asset root. t is a pointer because the files have to be written before the world is
  // built.
  pc::test::TempDir assets;
  std::unique_ptr<pc::test::TestWorld> t;
  HoldItemOverItem* first = nullptr;
  HoldItemOverItem* second = nullptr;

  void SetUp() override {
    std::ifstream popUp(std::string(PETCARE_ASSET_DIR) + "/animations/menus_popup.json");
    // The asset root is replaced, so the controller named by the scene's two menus has to be
    // copied into the new folder as well.
    assets.write("animations/menus_popup.json", std::string(std::istreambuf_iterator<char>(popUp), {}));
    assets.write("animations/tool.json",
                 R"({"defaultState": "ToolIdle", "states": [{"name": "ToolIdle"}, {"name": "ItemBlinking"}]})");
    pc::test::TestWorldOptions options = fiftyFps();
    options.assetRoot = assets.path().string();
    t = std::make_unique<pc::test::TestWorld>(std::move(options));
    std::string scene =
        holdScene(R"("targetItemsCountMin": 2, "targetItemsCountMax": 2, "progressTime": 0.5, "itemsProgressSpeed": 1,
        "anim": "Canvas/Tray/Tool", "itemDependsOnThisItem": true, "itemThatDependsOnThisItem": "Canvas/Tray/Other")");
    const std::string tool =
        R"({"type": "Image"}, {"type": "BoxCollider2D", "fields": {"useRectSize": true}}, {"type": "Rigidbody2D"},)";
    scene.insert(scene.find(R"({"type": "HoldItemOverItem")"),
                 R"({"type": "Animator", "fields": {"controller": "animations/tool.json"}},)");
    // This must match the components of Other in holdScene character for character. If it does
    // not, find returns npos and replace throws std::out_of_range; the insert above depends on its
    // search text in the same way.
    const std::string other =
        R"({"type": "Image"}, {"type": "ItemDragScript", "fields": {"draggingSpeed": 40, "returnToStartPosition": true}}]})";
    // The new HoldItemOverItem names no target counts, since the dependent takes over the targets
    // drawn by its prerequisite.
    scene.replace(scene.find(other), other.size(),
                  tool + R"({"type": "ItemDragScript", "fields": {"draggingSpeed": 40, "returnToStartPosition": true}},
        {"type": "HoldItemOverItem", "fields": {"allTargetItems": ["Canvas/Spot0", "Canvas/Spot1", "Canvas/Spot2", "Canvas/Spot3"],
          "progressTime": 0.5, "itemsProgressSpeed": 1, "itemNeedsToBeDoneBeforeThisOne": true, "itemThatNeedToBeDone": "Canvas/Tray/Tool"}}]})");
    t->addScene("Station", scene);
    const pc::Status s = t->loadScene("Station");
    ASSERT_TRUE(s.ok()) << s.error();
    t->frames(1);
    first = t->find("Canvas/Tray/Tool")->getComponent<HoldItemOverItem>();
    second = t->find("Canvas/Tray/Other")->getComponent<HoldItemOverItem>();
  }
  // Unlike carryTo it works for either tool and always presses, so the tool must have been
  // released and be back in the tray before the next call.
  void carry(std::string_view tool, const pc::SceneObject& spot) {
    t->pressObject("Canvas/Tray/" + std::string(tool));
    t->move(spot.position().x, 200);
    t->seconds(0.4);
    t->move(spot.position().xy());
    t->seconds(0.3);
  }
  std::string_view firstState() { return first->anim->currentStateName(); }
};

TEST_F(DependentTools, DependentWorksASpotOnlyAfterItsPrerequisiteAndMakesItBlinkMeanwhile) {
  ASSERT_EQ(second->targetItems.size(), 2u);
  // The same spot stands at the same index in both tools, which is what lets the checks below
  // compare itemsDone[0] of one with itemsDone[0] of the other.
  for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(second->targetItems[k].get(), first->targetItems[k].get()) << k;
  EXPECT_EQ(second->itemsDone.size(), 2u);
  pc::SceneObject& spot = *first->targetItems[0];

  carry("Other", spot);
  // Twice the 0.5 s of work the spot needs, so an unfinished spot means that the work was refused,
  // not that time was short.
  t->seconds(1);
  EXPECT_FALSE(second->itemsDone[0]) << "the prerequisite has not finished it";
  EXPECT_EQ(firstState(), "ItemBlinking");
  t->move(spot.position().x, 200);  // off the spot: the prerequisite stops blinking
  t->seconds(0.3);
  EXPECT_EQ(firstState(), "ToolIdle");
  t->release();
  t->seconds(1.5);

  carry("Tool", spot);
  t->seconds(0.6);
  EXPECT_TRUE(first->itemsDone[0]);
  t->release();
  t->seconds(1.5);

  // The same carry as the first one; what has changed is that the prerequisite has finished this
  // spot, so now the work counts.
  carry("Other", spot);
  t->seconds(0.6);
  EXPECT_TRUE(second->itemsDone[0]);
  EXPECT_EQ(firstState(), "ToolIdle") << "no blinking over a spot that is ready";
}

}  // namespace
}  // namespace game::test
