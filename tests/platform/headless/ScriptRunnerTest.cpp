#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/scene/InlineSceneSource.h"
#include "support/LogCapture.h"

namespace {

// Counts the button clicks the scene wires to it.
class RunnerTestCounter : public pc::Component {
 public:
  int clicks = 0;
  std::vector<std::string> messages;
  std::vector<bool> pauses;
  void Clicked() { ++clicks; }
  void Receive(std::string text) { messages.push_back(std::move(text)); }
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

PC_REGISTER_TYPE(RunnerTestCounter, [](pc::TypeBuilder<RunnerTestCounter>& t) {
  t.op("Clicked", &RunnerTestCounter::Clicked).op("recieveMessageFromAndroid", &RunnerTestCounter::Receive);
});

// Records the pointer events that reach its object, with the pointer's position.
class RunnerTestProbe : public pc::Component {
 public:
  std::vector<std::string> got;
  std::vector<pc::Vec2> dragAt;
  unsigned pointerEvents() const override {
    return pc::PointerDown | pc::PointerUp | pc::PointerClick | pc::PointerAllDrag;
  }
  bool raycastHit(pc::Vec2 p) const override { return object().containsWorldPoint(p); }
  void onPointerDown(const pc::PointerEvent&) override { got.push_back("down@" + std::to_string(world().frame())); }
  void onPointerUp(const pc::PointerEvent&) override { got.push_back("up@" + std::to_string(world().frame())); }
  void onPointerClick(const pc::PointerEvent&) override { got.push_back("click"); }
  void onBeginDrag(const pc::PointerEvent&) override { got.push_back("begin"); }
  void onDrag(const pc::PointerEvent& e) override { dragAt.push_back(e.position); }
  void onEndDrag(const pc::PointerEvent&) override { got.push_back("end"); }
};

PC_REGISTER_TYPE(RunnerTestProbe, [](pc::TypeBuilder<RunnerTestProbe>&) {});

// Flies to the right at a constant speed (reference pixels a second), as an insect does.
class RunnerTestMover : public pc::Component {
 public:
  static constexpr float kSpeed = 240;
  void update() override {
    const pc::Vec3 p = object().position();
    object().setPosition({p.x + kSpeed * world().time().deltaTime, p.y, p.z});
  }
};

PC_REGISTER_TYPE(RunnerTestMover, [](pc::TypeBuilder<RunnerTestMover>&) {});

// Shows Canvas/Late after half a second, as a game shows its next phase.
class RunnerTestRevealer : public pc::Component {
 public:
  void update() override {
    if (world().time().time >= 0.5)
      if (pc::SceneObject* late = world().findPath("Canvas/Late")) late->setActive(true);
  }
};

PC_REGISTER_TYPE(RunnerTestRevealer, [](pc::TypeBuilder<RunnerTestRevealer>&) {});

// Slides in from past the canvas's right edge at 480 reference pixels a second and stops at
// x 1500, as a station's tool comes into its tray.
class RunnerTestSlider : public pc::Component {
 public:
  static constexpr float kSpeed = 480;
  void update() override {
    const pc::Vec3 p = object().position();
    object().setPosition({std::max(1500.0f, p.x - kSpeed * world().time().deltaTime), p.y, p.z});
  }
};

PC_REGISTER_TYPE(RunnerTestSlider, [](pc::TypeBuilder<RunnerTestSlider>&) {});

// Hides its object at the third click, as a mosquito falls at its swat.
class RunnerTestShy : public pc::Component {
 public:
  int clicks = 0;
  void Clicked() {
    if (++clicks == 3) object().setActive(false);
  }
};

PC_REGISTER_TYPE(RunnerTestShy, [](pc::TypeBuilder<RunnerTestShy>& t) { t.op("Clicked", &RunnerTestShy::Clicked); });

// A canvas with a button wired to the counter, a hidden button, a pointer probe and a drop
// target; the counter's object is the native receiver.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "position": [960, 540, 0], "rect": {"size": [1920, 1080]}, "children": [
    {"name": "Play", "rect": {"size": [200, 200], "anchoredPosition": [-600, 0]}, "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": "KobReceive", "component": "RunnerTestCounter", "operation": "Clicked"}]}}]},
    {"name": "Hidden", "active": false, "rect": {"size": [200, 200], "anchoredPosition": [600, 0]}, "components": [
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Pad", "rect": {"size": [300, 300], "anchoredPosition": [0, 0]}, "components": [
      {"type": "RunnerTestProbe"}]},
    {"name": "Bowl", "rect": {"size": [100, 100], "anchoredPosition": [400, 300]}},
    {"name": "Late", "active": false, "rect": {"size": [200, 200], "anchoredPosition": [-600, -300]}, "components": [
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": "KobReceive", "component": "RunnerTestCounter", "operation": "Clicked"}]}}]}
  ]},
  {"name": "Fly", "position": [300, 800, 0], "rect": {"size": [80, 80]}},
  {"name": "Parked", "position": [2150, 500, 0], "rect": {"size": [200, 200]}, "components": [{"type": "RunnerTestProbe"}]},
  {"name": "Shy", "position": [1700, 150, 0], "rect": {"size": [150, 150]}, "components": [
    {"type": "Image"}, {"type": "RunnerTestShy"},
    {"type": "Button", "fields": {"onClick": [{"target": "Shy", "component": "RunnerTestShy", "operation": "Clicked"}]}}]},
  {"name": "Revealer", "components": [{"type": "RunnerTestRevealer"}]},
  {"name": "KobReceive", "components": [{"type": "RunnerTestCounter"}]}
]})";

using pc::test::LogCapture;

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    auto scenes = std::make_unique<pc::InlineSceneSource>();
    scenes->add("Mini", kScene);
    pc::WorldServices services;
    services.scenes = std::move(scenes);
    world = std::make_unique<pc::World>(std::move(services));
    const pc::Status loaded = world->loadSceneNow("Mini");
    EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error());
  }

  // Plays the script to its end; returns the frames it took.
  int play(const std::string& text) {
    auto commands = pc::ScriptParser::parse(text);
    EXPECT_TRUE(commands.ok()) << (commands.ok() ? "" : commands.error());
    if (!commands) return -1;
    pc::ScriptRunner runner(*world, std::move(commands).value(), 1.0f / 60.0f);
    int frames = 0;
    while (runner.beforeFrame()) {
      world->step(1.0f / 60.0f);
      ++frames;
      if (frames > 100000) break;
    }
    EXPECT_TRUE(runner.finished());
    return frames;
  }

  // The centre of an object's rectangle, in reference pixels.
  pc::Vec2 centre(const std::string& path) {
    const auto c = world->findPath(path)->worldCorners();
    return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  }

  RunnerTestCounter& counter() { return *world->find("KobReceive")->getComponent<RunnerTestCounter>(); }
  RunnerTestProbe& probe() { return *world->find("Pad")->getComponent<RunnerTestProbe>(); }

  std::unique_ptr<pc::World> world;
};

TEST_F(ScriptRunnerTest, TapObjectRaisesTheButtonsClick) {
  EXPECT_EQ(play("tap-object Canvas/Play\ntap-object Play\n"), 4);
  EXPECT_EQ(counter().clicks, 2);
}

TEST_F(ScriptRunnerTest, MissingOrHiddenObjectIsAnErrorLineAndTheRunGoesOn) {
  LogCapture log;
  const int frames = play(
      "tap-object Canvas/Nothing\ntap-object Nobody\ntap-object Hidden\ntap-object Canvas/Hidden\n"
      "drag-to Pad Nowhere 1\ntap-object Play\n");
  EXPECT_EQ(frames, 2);  // only the last tap took time
  EXPECT_EQ(counter().clicks, 1);
  EXPECT_TRUE(log.has("error: script line 1: tap-object 'Canvas/Nothing': no object at that path; skipped"));
  EXPECT_TRUE(log.has("error: script line 2: tap-object 'Nobody': no object of that name; skipped"));
  EXPECT_TRUE(log.has("error: script line 3: tap-object 'Hidden': the object is hidden (inactive); skipped"));
  EXPECT_TRUE(log.has("error: script line 4: tap-object 'Canvas/Hidden': the object is hidden (inactive); skipped"));
  EXPECT_TRUE(log.has("error: script line 5: drag-to 'Nowhere': no object of that name; skipped"));
  EXPECT_TRUE(probe().got.empty());
}

TEST_F(ScriptRunnerTest, FrameCountsOfEachCommand) {
  struct Case {
    std::string script;
    int frames;
  };
  const std::vector<Case> cases = {
      {"", 0},
      {"frames 5", 5},
      {"wait 0.5", 30},
      {"wait 0", 0},
      // Waits add up on one timeline: ten waits of 10 ms take 100 ms, not ten frames.
      {"wait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01\nwait 0.01",
       6},
      {"tap 5 5", 2},
      // A press, one frame per 1/60 s of the drag, the release.
      {"drag-object Pad 100 100 0.1", 8},
      {"drag-object Pad 100 100 0", 3},
      // Instant commands take no frame, except the one that delivers what they queued at the end.
      {"press 5 5\nmove 6 6\nrelease\nback", 1},
      {"pause\nresume", 0},
      {"frames 2\nquit\nframes 100", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(play(c.script), c.frames);
  }
}

TEST_F(ScriptRunnerTest, InstantInputLandsInOneFrameInOrder) {
  play("press 960 540\nmove 962 541\nrelease");
  EXPECT_EQ(probe().got, (std::vector<std::string>{"down@1", "up@1", "click"}));
}

TEST_F(ScriptRunnerTest, HeldPressLastsUntilTheRelease) {
  play("press 960 540\nwait 0.5\nrelease");
  EXPECT_EQ(probe().got, (std::vector<std::string>{"down@1", "up@31", "click"}));
}

TEST_F(ScriptRunnerTest, DragMovesInEqualStepsToTheTarget) {
  play("drag-object Pad 1060 540 0.05");  // from the centre (960, 540), three steps of 1/60 s
  EXPECT_EQ(probe().got, (std::vector<std::string>{"down@1", "begin", "up@5", "end"}));
  ASSERT_EQ(probe().dragAt.size(), 3u);
  EXPECT_NEAR(probe().dragAt[0].x, 960 + 100.0f / 3, 1e-3);
  EXPECT_EQ(probe().dragAt[2], pc::Vec2(1060, 540));
}

TEST_F(ScriptRunnerTest, DragToEndsOnTheCentreOfTheSecondObject) {
  play("drag-to Canvas/Pad Bowl 0.1");
  ASSERT_FALSE(probe().dragAt.empty());
  EXPECT_EQ(probe().dragAt.back(), pc::Vec2(1360, 840));
  EXPECT_EQ(probe().got.back(), "end");
}

TEST_F(ScriptRunnerTest, CoordinatesGoThroughTheViewport) {
  // In a window half the reference size, the script's reference pixels land on the same object.
  world->viewport().setWindowSize({960, 540});
  play("tap-object Play\ntap 360 540");
  EXPECT_EQ(counter().clicks, 2);
}

TEST_F(ScriptRunnerTest, SdkMessagesReachTheReceiverOnTheNextFrame) {
  const std::string json = R"({"type":7,"msg":"1"})";
  EXPECT_EQ(play("sdk-message " + json + "\nsdk-message second"), 1);
  EXPECT_EQ(counter().messages, (std::vector<std::string>{json, "second"}));
}

TEST_F(ScriptRunnerTest, PauseResumeAndBack) {
  play("pause\nframes 1\nresume\nframes 1");
  EXPECT_EQ(counter().pauses, (std::vector<bool>{true, false}));

  auto commands = pc::ScriptParser::parse("frames 1\nback\nframes 1");
  ASSERT_TRUE(commands.ok());
  pc::ScriptRunner runner(*world, std::move(commands).value(), 1.0f / 60.0f);
  std::vector<bool> back;
  while (runner.beforeFrame()) {
    world->step(1.0f / 60.0f);
    back.push_back(world->input().backDownThisFrame());
  }
  EXPECT_EQ(back, (std::vector<bool>{false, true}));
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptAndAsksTheAppToQuit) {
  auto commands = pc::ScriptParser::parse("tap-object Play\nquit\ntap-object Play");
  ASSERT_TRUE(commands.ok());
  pc::ScriptRunner runner(*world, std::move(commands).value(), 1.0f / 60.0f);
  while (runner.beforeFrame()) world->step(1.0f / 60.0f);
  EXPECT_TRUE(runner.quitCommanded());
  EXPECT_TRUE(world->quitRequested());
  EXPECT_EQ(counter().clicks, 1);
  EXPECT_FALSE(runner.beforeFrame());

  // Reaching the end of a script is not a quit request: the app decides what ending means.
  auto plain = pc::ScriptParser::parse("frames 1");
  ASSERT_TRUE(plain.ok());
  pc::World other;
  pc::ScriptRunner ends(other, std::move(plain).value(), 1.0f / 60.0f);
  while (ends.beforeFrame()) other.step(1.0f / 60.0f);
  EXPECT_FALSE(ends.quitCommanded());
  EXPECT_FALSE(other.quitRequested());
}

// --- the playthrough commands ---------------------------------------------------------------

TEST_F(ScriptRunnerTest, FrameCountsOfThePlaythroughCommands) {
  struct Case {
    std::string script;
    int frames;
  };
  const std::vector<Case> cases = {
      // A press frame, ceil(S x 60) frames, a release frame.
      {"hold Pad 0.5", 32},
      {"hold Pad 0", 2},
      {"rub Pad 0.5", 32},
      {"rub Pad 0.25 40", 17},
      // The drag part takes at least one frame, the hold or rub part none at 0 s.
      {"drag-hold Pad Bowl 0.1 0.5", 38},
      {"drag-hold Pad Bowl 0 0", 3},
      {"drag-rub Pad Bowl 0.1 0", 8},
      {"drag-rub Pad Bowl 0.1 1", 68},
      // What is there already takes no frame.
      {"wait-for Pad", 0},
      {"wait-scene Mini", 0},
      // Pad is 300 wide: gestures on a missing object take no frame either.
      {"hold Nobody 1\nrub Nobody 1\ndrag-hold Pad Nobody 1 1\ndrag-rub Nobody Pad 1 1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(play(c.script), c.frames);
  }
}

TEST_F(ScriptRunnerTest, HoldPressesOnTheCentreAndStaysStill) {
  play("hold Pad 0.5");
  EXPECT_EQ(probe().got, (std::vector<std::string>{"down@1", "up@32", "click"}));
  EXPECT_TRUE(probe().dragAt.empty()) << "a hold on a still object never moves the pointer";
}

TEST_F(ScriptRunnerTest, RubGoesBackAndForthAcrossTheObjectAndReleasesOnIt) {
  struct Case {
    std::string script;
    float halfStroke;
  };
  // Pad is 300 wide: the default stroke is half of that.
  for (const Case& c : {Case{"rub Pad 1", 75}, Case{"rub Pad 1 100", 50}}) {
    SCOPED_TRACE(c.script);
    probe().got.clear();
    probe().dragAt.clear();
    play(c.script);
    // 60 moves; the first starts the drag.
    ASSERT_GE(probe().dragAt.size(), 59u);
    float lo = 1e9f, hi = -1e9f;
    int turns = 0;
    for (std::size_t i = 0; i < probe().dragAt.size(); ++i) {
      const pc::Vec2 p = probe().dragAt[i];
      EXPECT_FLOAT_EQ(p.y, 540);
      lo = std::min(lo, p.x);
      hi = std::max(hi, p.x);
      if (i >= 2) {
        const float before = probe().dragAt[i - 1].x - probe().dragAt[i - 2].x;
        const float now = p.x - probe().dragAt[i - 1].x;
        if (before * now < 0) ++turns;
      }
    }
    EXPECT_GE(lo, 960 - c.halfStroke - 1e-3f);
    EXPECT_LE(hi, 960 + c.halfStroke + 1e-3f);
    EXPECT_GT(hi - lo, 1.8f * c.halfStroke) << "the rub covers the stroke";
    EXPECT_GE(turns, 3) << "one second is more than two back-and-forths";
    ASSERT_FALSE(probe().got.empty());
    EXPECT_TRUE(probe().got.front().starts_with("down@")) << probe().got.front();
    EXPECT_EQ(probe().got.back(), "end");
  }
}

TEST_F(ScriptRunnerTest, AMovingTargetIsFollowedUntilTheRelease) {
  world->find("Fly")->addComponent<RunnerTestMover>();
  const pc::Vec2 start = centre("Fly");
  // Half a second of drag and half a second resting on the fly, which moves 240 px a second.
  play("drag-hold Pad Fly 0.5 0.5");
  const pc::Vec2 fly = centre("Fly");
  EXPECT_GT(fly.x - start.x, 200) << "the fly moved";
  ASSERT_EQ(probe().dragAt.size(), 60u);
  // Each position was aimed at where the fly was before that frame moved it.
  const float perFrame = RunnerTestMover::kSpeed / 60.0f;
  EXPECT_NEAR(probe().dragAt.back().x, fly.x, 2 * perFrame + 1e-2f);
  EXPECT_NEAR(probe().dragAt.back().y, fly.y, 1e-2f);
  EXPECT_GT(probe().dragAt[45].x, probe().dragAt[40].x) << "resting on it follows it";
  EXPECT_EQ(probe().got.back(), "end");

  // A rub on it follows it too: the middle of its strokes moves with the fly.
  probe().dragAt.clear();
  const pc::Vec2 before = centre("Fly");
  play("drag-rub Pad Fly 0.1 0.92");
  const pc::Vec2 after = centre("Fly");
  ASSERT_GE(probe().dragAt.size(), 60u);
  // One full period from the end of the drag: the rub is back at the centre of the fly.
  EXPECT_NEAR(probe().dragAt.back().x, after.x, 2 * perFrame + 1e-2f);
  EXPECT_GT(after.x - before.x, 200);
}

TEST_F(ScriptRunnerTest, WaitForLetsTimePassUntilTheObjectIsThere) {
  // Canvas/Late is shown after 0.5 s; the tap that follows the wait lands on it.
  const int frames = play("wait-for Canvas/Late\ntap-object Canvas/Late");
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 33);
  EXPECT_EQ(counter().clicks, 1);
}

TEST_F(ScriptRunnerTest, AWaitThatTimesOutIsAnErrorLineAndTheRunGoesOn) {
  LogCapture log(true);
  const int frames = play("wait-for Nobody 0.5\nwait-scene Elsewhere 0.25\nwait-for Hidden 0.1\ntap-object Play");
  EXPECT_EQ(frames, 30 + 15 + 6 + 2);
  EXPECT_TRUE(log.has("error: script line 1: wait-for 'Nobody': no active object there after 0.5 s; going on"));
  EXPECT_TRUE(
      log.has("error: script line 2: wait-scene 'Elsewhere': the scene is still 'Mini' after 0.25 s; going on"));
  EXPECT_TRUE(log.has("error: script line 3: wait-for 'Hidden': no active object there after 0.1 s; going on"));
  EXPECT_EQ(counter().clicks, 1);
}

TEST_F(ScriptRunnerTest, APressOnAnObjectPastTheCanvasEdgeIsRefusedAndWaitForWaitsUntilItIsOnScreen) {
  LogCapture log(true);
  RunnerTestProbe& parked = *world->find("Parked")->getComponent<RunnerTestProbe>();
  play("tap-object Parked\ndrag-to Parked Pad 0.2\nwait-for Parked 0.2");
  EXPECT_TRUE(parked.got.empty()) << "a child cannot press what is off screen";
  EXPECT_TRUE(
      log.has("error: script line 1: tap-object 'Parked': the object lies outside the visible canvas (its "
              "centre is at 2150, 500); skipped"));
  EXPECT_TRUE(log.has("error: script line 2: drag-to 'Parked': the object lies outside the visible canvas"));
  EXPECT_TRUE(log.has("error: script line 3: wait-for 'Parked': no active object there after 0.2 s; going on"));

  // Sliding in: there once its centre is on the canvas, (2150 - 1920) / 480 s later.
  world->find("Parked")->addComponent<RunnerTestSlider>();
  const int frames = play("wait-for Parked 5\ntap-object Parked");
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 32);
  EXPECT_EQ(parked.got.size(), 3u) << "down, up, click";
}

TEST_F(ScriptRunnerTest, TapUntilGoneTapsAtItsPaceUntilTheObjectGoesOrTheTimeIsUp) {
  LogCapture log(true);
  pc::SceneObject* shy = world->find("Shy");
  ASSERT_NE(shy, nullptr);
  // Shy hides at its third click: taps at 0, 0.25 and 0.5 s, then the command ends.
  const int frames = play("tap-until-gone Shy 0.25 5");
  EXPECT_EQ(shy->getComponent<RunnerTestShy>()->clicks, 3);
  EXPECT_FALSE(shy->activeSelf());
  EXPECT_GE(frames, 31);
  EXPECT_LE(frames, 34);
  EXPECT_FALSE(log.has("tap-until-gone"));

  // Already gone: nothing to do, no frame. Never going: an error line at the time limit.
  EXPECT_EQ(play("tap-until-gone Shy 0.25 5"), 0);
  play("tap-until-gone Play 0.1 0.5");
  EXPECT_GE(counter().clicks, 5);
  EXPECT_LE(counter().clicks, 6);
  EXPECT_TRUE(log.has("error: script line 1: tap-until-gone 'Play': still there after 0.5 s; going on"));
}

TEST_F(ScriptRunnerTest, AGuardedCommandRunsOnlyWhenItsObjectIsOnScreen) {
  LogCapture log(true);
  EXPECT_EQ(play("if-active Hidden tap-object Play\nif-active Parked tap-object Play\nif-active Nobody wait 5"), 0);
  EXPECT_EQ(counter().clicks, 0);
  EXPECT_TRUE(log.has("script line 1: if-active 'Hidden': not there, tap-object left out"));
  EXPECT_FALSE(log.has("error:")) << "leaving a command out is no error";
  EXPECT_EQ(play("if-active Pad tap-object Play"), 2);
  EXPECT_EQ(counter().clicks, 1);
}

}  // namespace
