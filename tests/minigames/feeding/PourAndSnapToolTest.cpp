// The pour-and-snap family on the smallest scene that shows it: a dragged holder with the milk
// bottle's tool on its child, a target point 100 px to the right of where the finger leaves it,
// and the feeding manager it reports to.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "interaction/ItemDrag.h"
#include "minigames/feeding/MiniGame5Manager.h"
#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/core/ProcessStatics.h"
#include "support/TestWorld.h"

namespace game {
namespace {

using pc::Vec2;
using pc::test::TestWorld;

// World positions: the canvas centre is (960, 540); the target point sits at (1000, 500) at
// depth 50, the tool starts at (600, 500).
std::string scene(const char* tool, const char* animatorOn) {
  // Tissue gets its own controller file; any other tool name falls back to the milk one. A new
  // tool with its own states would need a branch here.
  const std::string machine = R"({"type": "Animator", "fields": {"controller": "animations/minigames/feeding/)" +
                              std::string(std::string(tool) == "Tissue" ? "tissue" : "milk") + R"(.json"}})";
  // "holder" moves the Animator from the tool to the dragged holder, and the tool then goes
  // without AnimEvents as well. Any other value leaves both on the tool.
  const bool onHolder = std::string(animatorOn) == "holder";
  // Child positions are local to the canvas centre (960, 540): the target's (40, -40) becomes
  // (1000, 500) in the world, the holder's (-360, -40) becomes (600, 500), and PointOutOfScene
  // ends up at x = 2260, beyond the 1920 px canvas.
  return R"({"objects": [
    {"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]}, "children": [
      {"name": "PointOutOfScene", "position": [1300, 0]},
      {"name": "TopLimit", "position": [0, 500]},
      {"name": "Target", "position": [40, -40, 50]},
      {"name": "Holder", "position": [-360, -40], "components": [
        {"type": "ItemDrag", "fields": {
          "onBeginDrag": [{"target": "Canvas/Holder/Tool", "component": ")" +
         std::string(tool) + R"(", "operation": "StartTestingTarget"}],
          "onEndDrag": [{"target": "Canvas/Holder/Tool", "component": ")" +
         std::string(tool) + R"(", "operation": "StopTestingTarget"}]}})" +
         (onHolder ? ", " + machine : std::string()) + R"(],
       "children": [{"name": "Tool", "rect": {"size": [200, 200]}, "components": [
          {"type": "Image"},
          {"type": ")" +
         tool + R"(", "fields": {"testPoint": "Canvas/Holder/Tool/TestPoint", "testDistance": 100,
                                                 "targetPoint": "Canvas/Target"}})" +
         (onHolder ? std::string() : ", " + machine + R"(, {"type": "AnimEvents"})") + R"(],
          "children": [{"name": "TestPoint"}, {"name": "Tissue"}]}]}]},
    {"name": "MiniGameManager", "components": [{"type": "MiniGame5Manager"}]}]})";
}

class PourAndSnapToolTest : public ::testing::Test {
 protected:
  PourAndSnapToolTest() {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(false);
  }
  ~PourAndSnapToolTest() override {
    pc::ProcessStatics::resetAll();
    pc::Log::setStderrEcho(true);
  }
  // Has to run again whenever the world is replaced, because `holder` points into the loaded
  // scene. A failed ASSERT leaves only this function, not the test that called it.
  void open(const char* tool = "Milk", const char* animatorOn = "tool") {
    t().addScene("Tools", scene(tool, animatorOn));
    ASSERT_TRUE(t().loadScene("Tools").ok());
    t().seconds(2.1);  // past the manager's start-up wait, so its phases move at each report
    holder = t().find("Canvas/Holder");
  }
  // Counts over the whole log of the current world, so expectations add up through a test. rfind
  // with position 0 is a starts-with check; the measured distance after the prefix does not
  // matter.
  int tests() {
    return static_cast<int>(std::count_if(t().logLines().begin(), t().logLines().end(), [](const pc::test::LogLine& l) {
      return l.text.rfind("Tool distance to target: ", 0) == 0;
    }));
  }
  int phase() { return static_cast<int>(MiniGame5Manager::Instance()->currentPhase); }
  // Grabs the holder and brings it, in one move, to `to`; the finger stays down.
  void grabTo(Vec2 to) {
    t().press(TestWorld::centreOf(*holder));
    t().move(to);
  }

  TestWorld& t() { return *world; }
  std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
  pc::SceneObject* holder = nullptr;
};

// The finger stops at x = 700, 300 px short of the target, so no test can dock the tool and the
// repeats go on until the release.
TEST_F(PourAndSnapToolTest, TestingStartsAtOnceAndRepeatsEveryFifteenHundredths) {
  open();
  grabTo({700, 500});
  EXPECT_EQ(tests(), 1) << "the first test at the start of the drag";
  t().seconds(0.12);
  EXPECT_EQ(tests(), 1);
  // 0.12 + 0.04 = 0.16 s, just past the first repeat at 0.15 s. The next wait brings it to 0.31 s,
  // just past the second at 0.30 s.
  t().seconds(0.04);
  EXPECT_EQ(tests(), 2);
  t().seconds(0.15);
  EXPECT_EQ(tests(), 3);
  t().release();
  // Long enough for three more tests if the repeat were still running.
  t().seconds(0.5);
  EXPECT_EQ(tests(), 3) << "letting go stops the tests";
  EXPECT_EQ(phase(), 0);
}

// The first two cases lie exactly 100 px away, to the right and straight up, and must not dock; 99
// px must. With the target's depth of 50 counted, 99 px would measure about 111 and fail, so that
// case also proves the distance is flat.
TEST_F(PourAndSnapToolTest, DockingNeedsLessThanTheDistanceAndIgnoresDepth) {
  struct Case {
    Vec2 finger;
    bool docks;
  };
  for (const Case& c :
       {Case{{1100, 500}, false}, Case{{1000, 400}, false}, Case{{1099, 500}, true}, Case{{1000, 500}, true}}) {
    SCOPED_TRACE(testing::Message() << c.finger.x << ", " << c.finger.y);
    pc::ProcessStatics::resetAll();
    world.reset();  // first: a world going away leaves no world current
    // Assignment alone would build the new world before destroying the old one, hence the separate
    // reset above.
    world = std::make_unique<TestWorld>();
    open();
    grabTo(c.finger);
    // Spans the test made where the drag began, 400 px off, and the repeat at 0.15 s, which is the
    // first to see the finger's new place.
    t().seconds(0.2);
    EXPECT_EQ(!pc::test::requireComponent<ItemDrag>(holder).enabled(), c.docks);
    t().seconds(0.6);
    EXPECT_EQ(phase(), c.docks ? 1 : 0);
    t().release();
  }
}

// The finger stops 50 px right of and 20 px above the target, about 54 px away, so the tool has a
// visible gap to glide across after docking.
TEST_F(PourAndSnapToolTest, ADockedToolGlidesOntoItsTargetReportsOnceAndLeaves) {
  open();
  grabTo({1050, 480});
  const pc::Vec3 target = t().object("Canvas/Target").position();
  t().seconds(0.16);  // the first test ran where the drag began; the next one finds it close
  EXPECT_FALSE(pc::test::requireComponent<ItemDrag>(holder).enabled()) << "the tool took over from the finger";
  // The finger is still down here, so a drag that was still live would pull the holder along.
  t().move({200, 200});
  t().frames(1);
  EXPECT_NE(TestWorld::centreOf(*holder), Vec2(200, 200)) << "and no longer follows it";
  t().seconds(0.5);
  EXPECT_FLOAT_EQ(holder->position().x, target.x);
  EXPECT_FLOAT_EQ(holder->position().y, target.y);
  EXPECT_EQ(phase(), 1);
  EXPECT_EQ(t().component<pc::Animator>("Canvas/Holder/Tool").currentStateName(), "InsertMilk");
  t().release();
  t().seconds(1.0);
  EXPECT_FLOAT_EQ(holder->position().x, target.x) << "docked for 1.1 s";
  t().seconds(0.7);
  EXPECT_FLOAT_EQ(holder->position().x, 1300 + 960) << "then off to PointOutOfScene";
  EXPECT_EQ(phase(), 1) << "one report";
  grabTo({1000, 500});
  t().seconds(1.0);
  EXPECT_EQ(phase(), 1) << "touching it again has no effect";
  EXPECT_FLOAT_EQ(holder->position().x, 1300 + 960);
}

// The Animator sits on the holder here and the tool has none of its own, so the tool has to drive
// its parent's. The scene holds no sound manager either, and the report must arrive all the same.
TEST_F(PourAndSnapToolTest, TheTissueAnimatesItsHolderAndCleansWithASoundOnlyWhenThereIsOne) {
  open("Tissue", "holder");
  grabTo({1000, 500});
  t().seconds(0.8);
  EXPECT_EQ(pc::test::requireComponent<pc::Animator>(holder).currentStateName(), "TissueClean");
  EXPECT_EQ(phase(), 1) << "reported without a sound manager";
  EXPECT_TRUE(t().soundEvents().empty());
}

}  // namespace
}  // namespace game
