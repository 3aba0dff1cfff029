#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/InlineSceneSource.h"
#include "platform/base/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/headless/ScriptParser.h"
#include "platform/headless/ScriptRunner.h"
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
    {"name": "Bowl", "rect": {"size": [100, 100], "anchoredPosition": [400, 300]}}
  ]},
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

}  // namespace
