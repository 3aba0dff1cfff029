/*
 * Tests the harness itself on a scene with a single button. A probe component on the button writes
 * each callback as a word into a list, and the tests drive the world, then compare that list, the
 * frame counts and the recorded calls. The fixture loads the scene anew for each test, so the list
 * starts empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Registration.h"
#include "support/TestWorld.h"

namespace {

// Notes the pointer events it gets and asks the native side when tapped.
class HarnessProbe : public pc::Component {
 public:
  std::vector<std::string> got;
  pc::Vec2 dragEnd;
  unsigned pointerEvents() const override { return pc::PointerDown | pc::PointerClick | pc::PointerAllDrag; }
  // Only points inside the button's rectangle reach the probe, which is what lets a tap beside it
  // miss.
  bool raycastHit(pc::Vec2 p) const override { return object().containsWorldPoint(p); }
  void onPointerDown(const pc::PointerEvent&) override { got.push_back("down"); }
  void onPointerClick(const pc::PointerEvent&) override {
    got.push_back("click");
    (void)world().native().request(7, "tapped");
    (void)world().native().queryFlag("isReady");
  }
  void onBeginDrag(const pc::PointerEvent&) override { got.push_back("begin"); }
  void onDrag(const pc::PointerEvent&) override {
    // Folds a run of drag events into one word, so the expected list doesn't depend on the number
    // of moves. back() needs an earlier entry, which the down event supplies.
    if (got.back() != "drag") got.push_back("drag");
  }
  void onEndDrag(const pc::PointerEvent& e) override {
    got.push_back("end");
    dragEnd = e.position;
  }
  void onApplicationPause(bool paused) override { got.push_back(paused ? "pause" : "resume"); }
};

// Registration lets the scene text name this type; the builder is empty because the probe takes no
// fields from it.
PC_REGISTER_TYPE(HarnessProbe, [](pc::TypeBuilder<HarnessProbe>&) {});

// The button's centre is (960 - 400, 540 + 200) = (560, 740), so it spans 460 to 660 across and
// 690 to 790 upwards.
constexpr const char* kScene =
    R"({"objects": [{"name": "Canvas", "position": [960, 540], "rect": {"size": [1920, 1080]},
  "children": [{"name": "Button", "rect": {"size": [200, 100], "anchoredPosition": [-400, 200]},
                "components": [{"type": "HarnessProbe"}]}]}]})";

struct Harness : ::testing::Test {
  pc::test::TestWorld t;
  HarnessProbe* probe = nullptr;
  void SetUp() override {
    t.addScene("Buttons", kScene);
    // A failed load stops here, before the lookup below dereferences a missing button.
    ASSERT_TRUE(t.loadScene("Buttons").ok());
    // The scene's object owns the probe, so this pointer holds only while the scene stays loaded.
    probe = t.find("Canvas/Button")->getComponent<HarnessProbe>();
  }
};

TEST_F(Harness, TapObjectHitsTheCentreOfItsRectangle) {
  EXPECT_EQ(pc::test::TestWorld::centreOf(*t.find("Canvas/Button")), (pc::Vec2{560, 740}));
  ASSERT_TRUE(t.tapObject("Canvas/Button"));
  EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "click"}));
  EXPECT_EQ(t.nativeRequests(), (std::vector<pc::test::RecordingNativeBridge::Request>{{7, "tapped"}}));
  EXPECT_EQ(t.native().queries(), std::vector<std::string>{"isReady"});
  t.tap(100, 100);
  EXPECT_EQ(probe->got.size(), 2u) << "a tap beside the button misses it";
}

TEST_F(Harness, DragObjectMovesOverFramesAndEndsAtTheTarget) {
  const std::uint64_t before = t.world().frame();
  ASSERT_TRUE(t.dragObject("Canvas/Button", {1000, 300}, 0.5));
  EXPECT_EQ(t.world().frame() - before, 32u) << "press, 30 moves, release";
  // A drag ends without a click, unlike a tap.
  EXPECT_EQ(probe->got, (std::vector<std::string>{"down", "begin", "drag", "end"}));
  EXPECT_EQ(probe->dragEnd, (pc::Vec2{1000, 300}));
}

TEST_F(Harness, SecondsStepsWholeFramesUntilTheTimeHasPassed) {
  const double start = t.world().time().time;
  const std::uint64_t frames = t.world().frame();
  t.seconds(0.5);
  EXPECT_EQ(t.world().frame() - frames, 30u);
  // One frame is about 0.0167 seconds, so a single step already covers 0.01.
  t.seconds(0.01);
  EXPECT_EQ(t.world().frame() - frames, 31u) << "a wait shorter than a frame still takes a whole one";
  // The target lies just below the current time, so no step is taken.
  t.seconds(0);
  EXPECT_EQ(t.world().frame() - frames, 31u);
  EXPECT_GE(t.world().time().time - start, 0.51 - 1e-6);
}

// What a test body reaches into: found, or the test's own failure naming what was missing, never
// a null pointer for the body to crash on.
TEST_F(Harness, ObjectAndComponentLookupsFailTheTestInsteadOfCrashing) {
  EXPECT_EQ(&t.object("Canvas/Button"), probe->object().world().findPath("Canvas/Button"));
  EXPECT_EQ(&t.component<HarnessProbe>("Canvas/Button"), probe);
  // Turns the exception of a failed lookup into its message. A lookup that succeeds returns the
  // placeholder text, which makes the comparison fail.
  const auto failure = [&](const std::function<void()>& lookUp) {
    try {
      lookUp();
    } catch (const pc::test::MissingInFixture& e) {
      return std::string(e.what());
    }
    return std::string("(no failure)");
  };
  EXPECT_EQ(failure([&] { t.object("Canvas/Nothing"); }),
            "the fixture wanted an object at 'Canvas/Nothing', and there is none");
  // The message spells out the type's namespace, so moving the probe elsewhere changes the
  // expected text.
  EXPECT_EQ(failure([&] { t.component<HarnessProbe>("Canvas"); }),
            "the fixture wanted a (anonymous namespace)::HarnessProbe on 'Canvas', and it has none");
  EXPECT_EQ(failure([&] { pc::test::requireComponent<HarnessProbe>(t.find("Canvas")); }),
            "the fixture wanted a (anonymous namespace)::HarnessProbe on 'Canvas', and it has none");
  // With a null object there is no path to name, hence the different wording.
  EXPECT_EQ(failure([&] { pc::test::requireComponent<HarnessProbe>(t.find("Canvas/Nothing")); }),
            "the fixture wanted a (anonymous namespace)::HarnessProbe on an object that is not there");
}

TEST_F(Harness, PauseResumeQuitAndTheLogAreSeen) {
  t.pause();
  t.resume();
  // Both callbacks arrive without a frame being stepped.
  EXPECT_EQ(probe->got, (std::vector<std::string>{"pause", "resume"}));
  t.store().setInt("answer", 42);
  t.quit();
  EXPECT_EQ(t.store().pendingCount(), 0u) << "quit flushes the store";
  // The store stays readable after quit, since shutdown leaves the world object alive.
  EXPECT_EQ(t.store().getInt("answer"), 42);
  // The harness's sink stays in place until its destructor, so a line logged after quit is still
  // seen.
  pc::Log::warning("a line for the harness");
  EXPECT_TRUE(t.hasLog("line for the", pc::LogLevel::Warning));
  EXPECT_FALSE(t.hasLog("line for the", pc::LogLevel::Error));
  EXPECT_EQ(t.scenesLoaded(), std::vector<std::string>{"Buttons"});
}

}  // namespace
