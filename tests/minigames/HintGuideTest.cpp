/*
 * Runs a HintGuide in a small scene and checks when its hand shows, where it points and which
 * animation state it plays. The fixture loads the scene, registers HintEvents as a world observer
 * and runs one frame; a test then gives the guide a step or a tool, moves time on and compares.
 * Visibility and position are read from the scene, while waits and repeats are measured from the
 * recorded event times. Those times come from the world's own clock, so the results depend on
 * simulated frames and not on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "interaction/HoldItemOverItem.h"
#include "minigames/framework/HintGuide.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/WorldObserver.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::test::TestWorld;

// The hint's "hint" events, as the trace gets them.
struct HintEvents : pc::WorldObserver {
  // The time is the world's clock in seconds when the event came. The strings are owned copies,
  // because the observer gets only views.
  struct Event {
    double t;
    std::string action, path;
  };
  explicit HintEvents(pc::World& w) : world(w) {}
  void hint(std::string_view action, std::string_view path) override {
    events.push_back({world.time().time, std::string(action), std::string(path)});
  }
  // Times of one action in the order they arrived, so neighbouring entries can be subtracted to
  // get an interval.
  std::vector<double> at(std::string_view action) const {
    std::vector<double> out;
    for (const Event& e : events)
      if (e.action == action) out.push_back(e.t);
    return out;
  }
  pc::World& world;
  std::vector<Event> events;
};

// A guide with one named step that taps a flying thing (the first shown child of "Flies"), one
// that drags from "Box" to "Bowl", a tray tool with two spots and an empty pop-up holder.
constexpr const char* kScene =
    R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
  {"name": "Flies", "children": [
    {"name": "Gone", "active": false, "position": [-500, 0]},
    {"name": "Fly", "position": [100, 200]}]},
  {"name": "Box", "position": [-400, -300], "rect": {"size": [100, 100]}},
  {"name": "Bowl", "position": [300, -300], "rect": {"size": [100, 100]}},
  {"name": "Spot0", "position": [-100, 100]},
  {"name": "Spot1", "position": [200, 100]},
  {"name": "Tool", "position": [600, -200], "rect": {"size": [100, 100]},
   "components": [{"type": "ItemDragScript"}, {"type": "HoldItemOverItem", "fields": {"rub": true}}]},
  {"name": "TutorialHolder", "components": [
     {"type": "HintGuide", "fields": {"stepStates": ["pointerTap", "HintDrag"], "stepGestures": ["tap", "drag"],
                                      "stepFrom": ["", "Box"], "stepTo": ["Flies/*", "Bowl"]}},
     {"type": "Animator", "fields": {"controller": "animations/hints/hand_hint.json"}}],
   "children": [{"name": "Hand", "rect": {"size": [200, 200]}, "components": [{"type": "Image", "fields": {"color": "#FF0000"}}]}]},
  {"name": "PopUps", "children": [
    {"name": "Choice", "active": false, "children": [
      {"name": "ButtonClose", "position": [0, 300], "rect": {"size": [150, 150]}, "components": [{"type": "Button"}]},
      {"name": "Locked", "position": [-200, 0], "rect": {"size": [150, 150]},
       "components": [{"type": "Button"}, {"type": "PopupItem", "fields": {"locked": true}}]},
      {"name": "Pick", "position": [200, 0], "rect": {"size": [150, 150]}, "components": [{"type": "Button"}]}]},
    {"name": "Puzzle", "active": false, "children": [
      {"name": "ButtonClose", "position": [0, 300], "rect": {"size": [150, 150]}, "components": [{"type": "Button"}]}]}]}]}]})";

// The order of the members matters: events takes a reference to the world inside t, so t must be
// declared first, and it is then destroyed last.
class HintGuideTest : public ::testing::Test {
 protected:
  HintGuideTest() : events(t.world()) {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
    t.addScene("Hint", kScene);
    const pc::Status s = t.loadScene("Hint");
    EXPECT_TRUE(s.ok()) << s.error();
    // Registered only after the load, so the record begins with what the guide does from the first
    // frame on.
    t.world().addObserver(&events);
    t.frames(1);
    guide = t.object("Canvas/TutorialHolder").getComponent<HintGuide>();
  }
  ~HintGuideTest() override {
    // The observer must be taken off here, while both it and the world still exist; events is
    // destroyed before t.
    t.world().removeObserver(&events);
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
  float handAlpha() { return t.component<pc::Image>("Canvas/TutorialHolder/Hand").color.a; }
  // The whole holder travels to the target and the Hand is its child, so the position is read from
  // the holder.
  pc::Vec2 hintAt() {
    const pc::Vec3 p = t.object("Canvas/TutorialHolder").position();
    return {p.x, p.y};
  }
  pc::Vec2 worldOf(const char* path) {
    const pc::Vec3 p = t.object(path).position();
    return {p.x, p.y};
  }
  double now() { return t.world().time().time; }

  TestWorld t;
  HintEvents events;
  HintGuide* guide = nullptr;
};

TEST_F(HintGuideTest, AStepShowsAfterItsWaitGoesAfterAWhileAndComesBackSixSecondsAfterItShowed) {
  ASSERT_NE(guide, nullptr);
  const double start = now();
  guide->Guide("pointerTap", 1.0f);
  // Twelve seconds hold exactly two showings: one at 1 s after the wait and one at 1 + 6 = 7 s. A
  // third would come at 13 s.
  t.seconds(12.0);
  const std::vector<double> shows = events.at("show"), hides = events.at("hide");
  ASSERT_EQ(shows.size(), 2u);
  ASSERT_GE(hides.size(), 1u);
  // The tolerance is there because events can only fall on frame boundaries.
  EXPECT_NEAR(shows[0] - start, 1.0, 0.02);
  EXPECT_NEAR(hides[0] - shows[0], HintGuide::kShowSeconds, 0.02);
  EXPECT_NEAR(shows[1] - shows[0], HintGuide::kRepeatSeconds, 0.02);
  for (const HintEvents::Event& e : events.events) EXPECT_EQ(e.path, "Canvas/TutorialHolder");
  EXPECT_EQ(guide->currentState(), "pointerTap");
}

TEST_F(HintGuideTest, TheHandHidesWhileThePointerIsHeldAndTheQuietSpellStartsAtTheRelease) {
  guide->Guide("pointerTap", 1.0f);
  t.press(-900, -500);  // somewhere with nothing on it
  // The hold lasts longer than the 1 s wait, so the first showing falls due while the pointer is
  // down.
  t.seconds(2.0);
  EXPECT_FALSE(guide->handVisible()) << "no hint while the child acts";
  EXPECT_TRUE(t.hasLog("hint pointerTap waits: the child holds the pointer"));
  t.release();
  t.frames(2);
  EXPECT_TRUE(guide->handVisible()) << "the first showing, due meanwhile, comes at the release";
  t.press(-900, -500);
  t.frames(1);
  EXPECT_FALSE(guide->handVisible());
  t.release();
  // The quiet spell is measured from this second release. Eight seconds contain one repeat at 6 s
  // but not another at 12 s, which gives two showings in all.
  const double released = now();
  t.seconds(8.0);
  const std::vector<double> shows = events.at("show");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_NEAR(shows[1] - released, HintGuide::kRepeatSeconds, 0.05) << "again 6 s after the child let go";
}

TEST_F(HintGuideTest, TheHandFollowsItsTargetAndNeverShowsWhileTheTargetIsHidden) {
  guide->Guide("pointerTap", 0.0f);
  t.frames(2);
  ASSERT_TRUE(guide->handVisible());
  EXPECT_NEAR(hintAt().x, worldOf("Canvas/Flies/Fly").x, 0.5) << "the first shown fly, not the hidden one";
  // Moving the fly while the hand is up shows that the target is looked up as it goes, not just
  // once at the start of the showing.
  t.object("Canvas/Flies/Fly").setLocalPosition({-200, 50, 0});
  t.frames(1);
  EXPECT_NEAR(hintAt().x, worldOf("Canvas/Flies/Fly").x, 0.5);
  EXPECT_NEAR(hintAt().y, worldOf("Canvas/Flies/Fly").y, 0.5);

  t.object("Canvas/Flies/Fly").setActive(false);
  t.frames(1);
  EXPECT_FALSE(guide->handVisible()) << "nothing left to point at";
  // Longer than the 6 s repeat, so a guide that ignored the missing target would have recorded a
  // second showing.
  t.seconds(8.0);
  EXPECT_FALSE(guide->handVisible());
  EXPECT_EQ(events.at("show").size(), 1u);
}

TEST_F(HintGuideTest, ADragGoesFromItsStartToItsTargetInEachLoop) {
  guide->Guide("HintDrag", 0.0f);
  t.frames(1);
  ASSERT_TRUE(guide->handVisible());
  const pc::Vec2 from = worldOf("Canvas/Box"), to = worldOf("Canvas/Bowl");
  EXPECT_NEAR(hintAt().x, from.x, 1.0) << "pressed on the box first";
  // The travel runs from 0.2 s to 1.2 s of the loop. At about 1.3 s the hand rests on the bowl,
  // and the next loop, which starts again at the box, is still 0.7 s away.
  t.seconds(1.3);  // past the travel (0.1 to 0.6 of the 2 s loop)
  EXPECT_NEAR(hintAt().x, to.x, 1.0);
  EXPECT_NEAR(hintAt().y, to.y, 1.0);
}

TEST_F(HintGuideTest, AToolPointsAtItsFirstOpenSpotInItsOwnWayAndWaitsWhileAPopUpIsOpen) {
  auto* hold = t.object("Canvas/Tool").getComponent<HoldItemOverItem>();
  // The three lists run in parallel by index. Spot0 is marked done, so the first open entry is
  // index 1, Spot1.
  hold->targetItems = {t.object("Canvas/Spot0").handle(), t.object("Canvas/Spot1").handle()};
  hold->itemsDone = {true, false};
  hold->progressTimeByItem = {0, 1};
  guide->GuideTool(t.object("Canvas/Tool").handle(), 0.0f);
  EXPECT_EQ(guide->currentState(), "HintRub") << "a rubbing tool shows the rubbing hand";
  // In seconds the travel ends at 0.35 * 2.8 = 0.98, so at 1.5 s the hand has reached the spot.
  t.seconds(1.5);  // past the travel (0.1 to 0.35 of the 2.8 s loop)
  ASSERT_TRUE(guide->handVisible());
  EXPECT_NEAR(hintAt().x, worldOf("Canvas/Spot1").x, 1.0) << "the spot still to do";

  // Puzzle holds just a close button, so there is no choice for the hand to tap and it has to stay
  // away.
  t.object("Canvas/PopUps/Puzzle").setActive(true);
  t.frames(1);
  EXPECT_FALSE(guide->handVisible()) << "a pop-up with nothing to choose comes first";
  // One second more than a repeat, to show that the open pop-up blocks later showings too and does
  // not merely end the current one.
  t.seconds(HintGuide::kRepeatSeconds + 1);
  EXPECT_FALSE(guide->handVisible());
  t.object("Canvas/PopUps/Puzzle").setActive(false);

  struct Mode {
    bool rub, drop;
    const char* state;
  };
  // With rub off, the drop flag picks the state: HintDrag when set, HintHold otherwise. The state
  // is checked straight after GuideTool, with no frame between.
  for (const Mode& m : {Mode{false, false, "HintHold"}, Mode{false, true, "HintDrag"}}) {
    hold->rub = m.rub;
    hold->justDragToAppropriatePlace = m.drop;
    guide->GuideTool(t.object("Canvas/Tool").handle(), 0.0f);
    EXPECT_EQ(guide->currentState(), m.state);
  }
  // With both entries done no open spot is left, and the wait spans a full repeat.
  hold->itemsDone = {true, true};
  t.seconds(8.0);
  EXPECT_FALSE(guide->handVisible()) << "a tool with every spot done has nothing to show";
}

TEST_F(HintGuideTest, WhileAPopUpIsOpenTheHandTapsItsFirstFreeChoiceThenTheStepComesBack) {
  guide->Guide("HintDrag", 0.0f);
  t.frames(1);
  ASSERT_TRUE(guide->handVisible());
  // In child order Choice has the close button, a locked item and then Pick, so the hand must pass
  // over two buttons to reach the third.
  t.object("Canvas/PopUps/Choice").setActive(true);
  t.frames(1);
  EXPECT_FALSE(guide->handVisible());
  // The pop-up's choice has a first wait of its own, counted from the opening, although the step
  // below had no wait.
  t.seconds(HintGuide::kFirstShowSeconds + 0.1);
  ASSERT_TRUE(guide->handVisible());
  EXPECT_EQ(t.component<pc::Animator>("Canvas/TutorialHolder").currentStateName(), "HintTap");
  EXPECT_NEAR(hintAt().x, worldOf("Canvas/PopUps/Choice/Pick").x, 1.0) << "not the padlocked one, not the close button";
  EXPECT_NEAR(hintAt().y, worldOf("Canvas/PopUps/Choice/Pick").y, 1.0);
  // The count is taken while the hand is up, so an equal count later proves it went away and did
  // not show again.
  const std::size_t shows = events.at("show").size();
  t.seconds(HintGuide::kShowSeconds + 0.2);
  EXPECT_FALSE(guide->handVisible());
  EXPECT_EQ(events.at("show").size(), shows) << "gone until the next showing, 6 s after the last";

  guide->Guide("pointerTap", 0.0f);  // a step that begins under the open pop-up
  t.frames(1);
  EXPECT_EQ(t.component<pc::Animator>("Canvas/TutorialHolder").currentStateName(), "HintTap")
      << "the pop-up's choice still comes first";
  // This replaces the step set just before it, so the closing pop-up must bring the drag from the
  // box and not the tap on the fly.
  guide->Guide("HintDrag", 0.0f);

  t.object("Canvas/PopUps/Choice").setActive(false);
  t.frames(1);
  EXPECT_TRUE(guide->handVisible()) << "the new step's first showing, due meanwhile, comes as the pop-up closes";
  EXPECT_NEAR(hintAt().x, worldOf("Canvas/Box").x, 1.0);
  EXPECT_EQ(t.component<pc::Animator>("Canvas/TutorialHolder").currentStateName(), "HintDrag");
  EXPECT_EQ(guide->currentState(), "HintDrag");
}

TEST_F(HintGuideTest, StopAndProgressHideTheHand) {
  guide->Guide("pointerTap", 0.0f);
  t.frames(1);
  ASSERT_TRUE(guide->handVisible());
  // Takes effect inside the call: the hand is gone and its alpha is exactly zero without another
  // frame.
  guide->Progress();
  EXPECT_FALSE(guide->handVisible());
  EXPECT_EQ(handAlpha(), 0.0f);
  // The two waits bracket the repeat: 5.5 s after the progress the hand is still hidden, and at
  // 6.5 s it is back.
  t.seconds(HintGuide::kRepeatSeconds - 0.5);
  EXPECT_FALSE(guide->handVisible()) << "progress earns a quiet spell";
  t.seconds(1.0);
  EXPECT_TRUE(guide->handVisible());
  guide->Stop();
  t.seconds(10.0);
  EXPECT_FALSE(guide->handVisible()) << "no step, no hint";
  // Progress ended the first showing and Stop the second, so shows and hides must balance.
  EXPECT_EQ(events.at("hide").size(), events.at("show").size()) << "every showing ends with a hide";
}

}  // namespace
}  // namespace game
